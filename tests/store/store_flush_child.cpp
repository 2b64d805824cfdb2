// Opens the store "progress" in the folder given and flushes it over and over, each time with
// keys k0..k49 all set to the next counter value (continuing from what the file holds). Writes
// one line on stdout once the store is open, then loops until it is killed.
#include <cstdio>
#include <string>

#include "platform/store/file_store_service.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_flush_child DIR\n");
        return 2;
    }
    orv::FileStoreService service(argv[1]);
    orv::Store& store = service.open("progress");
    long long n = static_cast<long long>(store.getNumber("k0").value_or(0));
    std::printf("open\n");
    std::fflush(stdout);
    for (;;) {
        ++n;
        for (int k = 0; k < 50; ++k)
            store.setNumber("k" + std::to_string(k), static_cast<double>(n));
        if (!store.flush()) return 3;
    }
}

// One game's progress on a store folder, driven line by line on stdin, so that a test can run
// two games on one store in any order. Commands, each answered by "ok" on stdout:
//   clock N S   the field timeCountN is S (the level's clock has counted S seconds)
//   save L      the progress save, as the exit of level L makes it
// The store is opened and read at start, as the game does.
#include <iostream>
#include <sstream>
#include <string>

#include "platform/store/file_store_service.h"
#include "shell/progress_store.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: progress_game_child DIR\n";
        return 2;
    }
    orv::FileStoreService stores(argv[1]);
    orv::Store& store = openProgressStore(stores);
    int selectCnt = 15;
    PerLevel gameScore{};
    PerLevel timeCount{};
    ProgressFields fields{selectCnt, gameScore, timeCount};
    readProgress(store, fields);
    std::cout << "ok" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream in(line);
        std::string cmd;
        int a = 0, b = 0;
        in >> cmd >> a >> b;
        if (cmd == "clock" && a >= 1 && a <= kClockCount) {
            timeCount[static_cast<size_t>(a)] = b;
        } else if (cmd == "save") {
            saveProgress(store, a, fields);
        } else {
            std::cerr << "progress_game_child: bad command '" << line << "'\n";
            return 2;
        }
        std::cout << "ok" << std::endl;
    }
}

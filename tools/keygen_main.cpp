// orvanel-keygen PUBLIC_KEY_FILE SECRET_KEY_FILE: a fresh Ed25519 key pair for level modules.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/modules/module_keys.h"
#include "tool_files.h"

namespace {

constexpr const char* kUsage =
    "usage: orvanel-keygen PUBLIC_KEY_FILE SECRET_KEY_FILE\n"
    "Writes a new Ed25519 key pair for signing level modules: the public key as 64 hex\n"
    "characters (the settings' modulePublicKey), the secret key as 128 hex characters in a\n"
    "file only its owner can read. Neither file may exist yet.\n";

// Exit status 1 means the work itself failed; main returns 2 for a wrong command line.
int fail(const std::string& message) {
    std::fprintf(stderr, "orvanel-keygen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string publicPath = argv[1];
    const std::string secretPath = argv[2];
    if (publicPath == secretPath) return fail("the two keys need two different files");

    try {
        orv::modules::KeyPair key = orv::modules::generateKeyPair();
        std::string secretText = orv::modules::toHex(key.secretKey) + "\n";
        // Only the hex text is needed from here on, so the binary copy is cleared at once.
        orv::modules::wipe(key.secretKey);
        const std::string publicText = orv::modules::toHex(key.publicKey) + "\n";

        std::string error;
        // The public file goes first: if it cannot be created, no secret has reached the disk yet.
        if (!orv::tools::writeNewFile(publicPath, publicText, 0644, error)) {
            orv::tools::wipe(secretText);
            return fail(error);
        }
        const bool written = orv::tools::writeNewFile(secretPath, secretText, 0600, error);
        // Cleared before the result is looked at, so the success and failure paths share one wipe.
        orv::tools::wipe(secretText);
        if (!written) {
            // A public key without its secret half is of no use, and a leftover file would stop
            // the next run, because writeNewFile refuses an existing path.
            unlink(publicPath.c_str());
            return fail(error);
        }
        std::printf("orvanel-keygen: public key %s written to %s, secret key to %s (mode 0600)\n",
                    orv::modules::toHex(key.publicKey).c_str(), publicPath.c_str(),
                    secretPath.c_str());
        return 0;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

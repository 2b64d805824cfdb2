#pragma once

namespace orv {
class Library;
}

// Binds the shell's classes (Mainclass, PreloaderClass, SocialButton) to their symbol names.
void registerShellClasses(orv::Library& lib);

/*
 * Ties each shell class to the symbol name under which the library knows it.
 */
#include "shell/register.h"

#include "platform/library.h"
#include "shell/mainclass.h"
#include "shell/preloader_class.h"
#include "shell/social_button.h"

void registerShellClasses(orv::Library& lib) {
    lib.registerClass<Mainclass>("Mainclass");
    lib.registerClass<PreloaderClass>("PreloaderClass");
    lib.registerClass<SocialButton>("SocialButton");
}

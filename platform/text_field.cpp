#include "text_field.h"

#include "symbol.h"

namespace orv {

TextField::TextField() {
    mouseEnabled = false;  // text does not take taps unless the code says so
    if (const SymbolDef* s = symbol()) {
        text = s->text;
        fontSize = s->fontSize;
        color = s->color;
    }
}

}  // namespace orv

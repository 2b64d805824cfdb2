#include "text_field.h"

#include "runtime.h"
#include "symbol.h"

namespace orv {

TextField::TextField() {
    mouseEnabled = false;  // text does not take taps unless the code says so
    if (const SymbolDef* s = symbol()) {
        text = s->text;
        fontSize = s->fontSize;
        color = s->color;
        if (!s->font.empty())
            if (Runtime* rt = Runtime::currentOrNull())
                if (const SymbolDef* f = rt->library().symbol(s->font)) fontFile = f->fontFile;
    }
}

}  // namespace orv

// Uses the installed engine the way a library user would; exits 0 when 41 + 4.91234567891e-5 is right.
#include <cstdio>
#include <string>

#include "float/engine.h"
#include "float/zorvan.h"
#include "platform/regional.h"

int main() {
    zorvan::SetRegionalSeparators('.', ',');
    zorvan::ZorvanEngineStart();
    int status = 1;
    {
        zorvan::TZorvan x(30), y(30);
        x.Assign("41");
        y.Assign("4.91234567891e-5");
        x.Add(y);
        const std::string text = x.ConvertToString(zorvan::TViewFormat::Normal);
        std::printf("%s\n", text.c_str());
        status = text == "41.0000491234567891" ? 0 : 1;
    }
    zorvan::ZorvanEngineStop();
    return status;
}

// tarnel-engtag IN OUT: tags English text that is already tokenized (one
// sentence per line, tokens separated by spaces) with the models in data/.
#include <iostream>
#include <string>

#include "app/ZLPEngPos.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tarnel-engtag IN OUT" << std::endl;
        return 2;
    }
    Tarnel::ZLPEngPos english;
    if (!english.Initialize(true)) {
        std::cerr << "Initialize error" << std::endl;
        return 1;
    }
    std::string in = argv[1];
    std::string out = argv[2];
    return english.EngTagFile(in, out, true) ? 0 : 1;
}

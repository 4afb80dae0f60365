// Writes a C++ source file that holds the bytes of another file, so that a
// font can be built into the program.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Loads the whole input into memory, then prints it as a decimal byte array named by the third
// argument, with its length in a second constant. Exits with 2 on a wrong argument count and with
// 1 when a file cannot be opened or the output cannot be closed.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: embed-file INPUT OUTPUT.cpp SYMBOL\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "embed-file: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string symbol = argv[3];
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::fprintf(stderr, "embed-file: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "#include <cstddef>\n");
    // A const at namespace scope is local to its source in C++; these extern declarations let
    // other sources link to both.
    std::fprintf(out, "extern const unsigned char %s[];\nextern const std::size_t %sSize;\n", symbol.c_str(), symbol.c_str());
    std::fprintf(out, "const std::size_t %sSize = %zu;\n", symbol.c_str(), bytes.size());
    std::fprintf(out, "const unsigned char %s[] = {\n", symbol.c_str());
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::fprintf(out, "%u,", bytes[i]);
        if (i % 32 == 31)
            std::fputc('\n', out);
    }
    // The extra zero keeps the array valid for an empty input and is not counted: 3 bytes give 4
    // elements and a Size of 3.
    std::fprintf(out, "0};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}

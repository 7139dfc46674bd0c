# Script mode: writes OUT, a C++ file defining NS::ID as the bytes of IN.
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}"
  "#include <span>\nnamespace ${NS} {\nnamespace {\nconst unsigned char kData[] = {\n${bytes}\n};\n}\n"
  "extern const std::span<const unsigned char> ${ID};\n"
  "const std::span<const unsigned char> ${ID}(kData, sizeof kData);\n}\n")

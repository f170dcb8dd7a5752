# Writes the bytes of the file IN into OUT as the C++ function NAME in
# namespace bosko, returning them as a std::string_view: cmake -P with IN, OUT
# and NAME. The bytes travel as numbers, so no text in the file can end a
# literal early.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# One line for every 32 bytes.
string(REGEX REPLACE "((0x..,){32})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUT} "// Made by embed.cmake from ${IN}: do not edit.
#include <string_view>

namespace bosko {

namespace {
const unsigned char kBytes[] = {
    ${bytes}0x00};
}  // namespace

std::string_view ${NAME}() { return {reinterpret_cast<const char*>(kBytes), ${size}}; }

}  // namespace bosko
")

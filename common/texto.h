// Text helpers that the client and the data server share.
#pragma once

#include <string>
#include <string_view>

// The UTF-8 text in capitals, as the names of provinces and street types are
// shown: a-z and the small letters of Latin-1 (á é í ó ú ü ñ ç à è ...) become
// their capitals, and so do š œ ž ÿ, which the exchange file's code page also
// carries. ß and µ, which have no single capital, and every other character
// (bytes that are not valid UTF-8 included) are kept as they are.
std::string MayusculasUtf8(std::string_view texto);

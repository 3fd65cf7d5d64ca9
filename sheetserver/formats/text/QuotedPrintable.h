// The quoted-printable content transfer encoding of MIME.
#pragma once

#include <string>
#include <string_view>

namespace sheet::text {

// CR LF pairs stay line breaks; every other byte outside printable ASCII, a
// lone CR or LF, "=" and blanks before a line break are written as =XX, and
// lines are kept to 76 characters with soft breaks. The result never holds
// "=_", so a MIME boundary containing it cannot occur in the encoded text.
std::string EncodeQuotedPrintable(std::string_view bytes);

}  // namespace sheet::text

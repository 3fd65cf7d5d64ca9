// RK numbers, the compact form legacy and binary workbooks store many
// numbers in: 30 bits of an integer or of a double's high bits, and a flag
// for a value a hundredth of that.
#pragma once

#include <cstdint>
#include <cstring>

namespace sheet::xls {

inline double RkValue(uint32_t rk) {
    double value;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

}  // namespace sheet::xls

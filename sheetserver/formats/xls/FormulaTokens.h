// The parsed-expression tokens (ptg) of BIFF formulas that this
// application reads and writes.
#pragma once

#include <cstdint>

namespace sheet::xls::ptg {

inline constexpr uint8_t kExp = 0x01;
inline constexpr uint8_t kAdd = 0x03;   // the binary operators run from here ...
inline constexpr uint8_t kSub = 0x04;
inline constexpr uint8_t kMul = 0x05;
inline constexpr uint8_t kDiv = 0x06;
inline constexpr uint8_t kPower = 0x07;
inline constexpr uint8_t kConcat = 0x08;
inline constexpr uint8_t kLt = 0x09;
inline constexpr uint8_t kLe = 0x0A;
inline constexpr uint8_t kEq = 0x0B;
inline constexpr uint8_t kGe = 0x0C;
inline constexpr uint8_t kGt = 0x0D;
inline constexpr uint8_t kNe = 0x0E;
inline constexpr uint8_t kIsect = 0x0F;
inline constexpr uint8_t kUnion = 0x10;
inline constexpr uint8_t kRange = 0x11;  // ... to here
inline constexpr uint8_t kUplus = 0x12;
inline constexpr uint8_t kUminus = 0x13;
inline constexpr uint8_t kPercent = 0x14;
inline constexpr uint8_t kParen = 0x15;
inline constexpr uint8_t kMissArg = 0x16;
inline constexpr uint8_t kStr = 0x17;
inline constexpr uint8_t kAttr = 0x19;
inline constexpr uint8_t kErr = 0x1C;
inline constexpr uint8_t kBool = 0x1D;
inline constexpr uint8_t kInt = 0x1E;
inline constexpr uint8_t kNum = 0x1F;

// Operand tokens, in their reference class; OR 0x20 gives the value class,
// 0x40 the array class.
inline constexpr uint8_t kFunc = 0x21;
inline constexpr uint8_t kFuncVar = 0x22;
inline constexpr uint8_t kName = 0x23;
inline constexpr uint8_t kRef = 0x24;
inline constexpr uint8_t kArea = 0x25;
inline constexpr uint8_t kMemArea = 0x26;
inline constexpr uint8_t kMemErr = 0x27;
inline constexpr uint8_t kMemNoMem = 0x28;
inline constexpr uint8_t kMemFunc = 0x29;
inline constexpr uint8_t kRefErr = 0x2A;
inline constexpr uint8_t kAreaErr = 0x2B;
inline constexpr uint8_t kRefN = 0x2C;   // relative to the cell, in shared formulas
inline constexpr uint8_t kAreaN = 0x2D;
inline constexpr uint8_t kRef3d = 0x3A;
inline constexpr uint8_t kArea3d = 0x3B;
inline constexpr uint8_t kRefErr3d = 0x3C;
inline constexpr uint8_t kAreaErr3d = 0x3D;

inline constexpr uint8_t kValueClass = 0x20;

// The operand token's base id, whatever its class.
inline constexpr uint8_t BaseOf(uint8_t token) { return token >= 0x20 ? ((token & 0x1F) | 0x20) : token; }

// ptgAttr options.
inline constexpr uint8_t kAttrChoose = 0x04;
inline constexpr uint8_t kAttrSum = 0x10;
inline constexpr uint8_t kAttrSpace = 0x40;

}  // namespace sheet::xls::ptg

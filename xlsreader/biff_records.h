#pragma once
// The workbook stream's records as the walk and the copy for freexl read them:
// their types (BIFF5 and BIFF8 share them) and their little-endian fields.
#include <cstdint>

inline constexpr uint16_t kFormula = 0x0006, kEof = 0x000A, kFilePass = 0x002F, kContinue = 0x003C;
inline constexpr uint16_t kCodePage = 0x0042, kBoundSheet = 0x0085, kRString = 0x00D6, kSst = 0x00FC;
inline constexpr uint16_t kLabelSst = 0x00FD, kExtSst = 0x00FF, kLabel = 0x0204, kBoolErr = 0x0205;
inline constexpr uint16_t kString = 0x0207, kArray = 0x0221, kTable = 0x0236, kFormat = 0x041E;
inline constexpr uint16_t kSharedFormula = 0x04BC, kBof = 0x0809, kDimensions = 0x0200, kBlank = 0x0201;
inline constexpr uint16_t kXf = 0x00E0;
inline constexpr uint16_t kNumber = 0x0203, kRk = 0x027E, kMulRk = 0x00BD, kMulBlank = 0x00BE;
inline constexpr uint16_t kWorksheetSection = 0x0010, kChartSection = 0x0020;  // a BOF's kind
inline constexpr uint16_t kBiff8 = 0x0600;  // the version in a BIFF8 BOF

inline uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t U32(const uint8_t* p) { return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16; }

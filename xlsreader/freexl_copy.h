#pragma once
// The workbook as freexl is given it: a copy whose stream holds no text of a
// cell. Every text is taken from the stream by our own walk (stored_results.h),
// and freexl cannot be trusted with one: it misreads a shared string split
// inside a character or carried over more than one record, can crash on a long
// one, and gives up on a text it cannot convert without saying which. What it
// is still asked for is numbers, and which of them its formats make dates.
#include <gsf/gsf-fwd.h>

#include <cstdint>
#include <string>
#include <vector>

// The workbook stream `stream` with the cells' texts, the shared strings and
// the formulas' text results left out, the sheets' names made "x"s, and in an
// Excel 95 workbook the code page made 1252 with the number formats' other
// bytes made spaces (what freexl converts then always converts). Only the
// worksheets are kept, in their order, without the charts inside them and
// their blank cells, each with a DIMENSION record of the cells it holds. The
// sheets' offsets follow the records that moved. False when the stream
// cannot be walked record by record to a sheet's start.
bool CopyForFreexl(GsfInput* stream, std::vector<uint8_t>* out);

// Writes a compound file holding `stream` as `name` to an anonymous file in
// memory and returns a path that opens it (the file lives as long as this
// process), or empty on failure.
std::string WriteCompoundFile(const std::vector<uint8_t>& stream, const char* name);

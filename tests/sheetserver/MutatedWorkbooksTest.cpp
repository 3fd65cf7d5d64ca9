// Binary and legacy workbooks written by our own writers, with every kind of
// value the model holds: first read back whole, then cut short and with
// bytes changed a few thousand times (a fixed seed, so every run feeds the
// readers the same files). Each damaged file must be read or refused with a
// reason; a crash, a hang or an allocation without bound fails the run.
#include "formats/xls/CompoundFile.h"
#include "formats/xls/Xls.h"
#include "formats/xlsb/Xlsb.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipWriter.h"
#include "sheetserver/FileBytes.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <random>

namespace {

using sheettest::FileBytes;
using sheettest::PutFileBytes;
using sheettest::Narrow;
using sheet::Value;
using sheet::xls::BiffVersion;

// A workbook with the values whose encodings differ most: dates in their
// formats, RK-sized and full numbers, negative zero, booleans, errors,
// empty and long texts, characters outside the basic plane, formulas that
// name sheets needing quotes, and a hidden sheet.
sheet::Workbook VariedBook() {
    sheet::Workbook book = sheet::MakeNewWorkbook();
    sheet::Sheet& first = *book.sheets.front();
    first.name = L"Figures";
    sheet::CellFormat date, time;
    date.numberFormat = L"yyyy-mm-dd";
    time.numberFormat = L"dd/mm/yyyy hh:mm:ss";
    time.bold = true;
    const uint32_t dateFormat = book.InternFormat(date), timeFormat = book.InternFormat(time);
    first.cells[{1, 1}].value = Value::Num(45000);
    first.cells[{1, 1}].format = dateFormat;
    first.cells[{1, 2}].value = Value::Num(45000.75);
    first.cells[{1, 2}].format = timeFormat;
    const double numbers[] = {0, 1, -5, 123456, 0.01, -12.34, 536870911, -536870912, 536870912, 1e10, 0.1, 1e-300,
                              3.141592653589793};
    for (size_t i = 0; i < std::size(numbers); ++i)
        first.cells[{2, static_cast<int32_t>(i) + 1}].value = Value::Num(numbers[i]);
    first.cells[{3, 1}].value = Value::Num(-0.0);
    first.cells[{3, 2}].value = Value::Bool(false);
    first.cells[{3, 3}].value = Value::Bool(true);
    first.cells[{3, 4}].value = Value::Err(L"#N/A");
    first.cells[{3, 5}].value = Value::Err(L"#REF!");
    first.cells[{3, 6}].value = Value::Str(L"");
    first.cells[{3, 7}].value = Value::Str(std::wstring(2000, L'x') + L"ü");
    first.cells[{3, 8}].value = Value::Str(L"clef \U0001D11E and \U0001F600");
    first.cells[{3, 9}].value = Value::Str(L"repeated");
    first.cells[{3, 10}].value = Value::Str(L"repeated");
    first.cells[{4, 1}].formula = L"'Other sheet'!A1+'It''s hidden'!B2";
    first.cells[{4, 1}].value = Value::Num(3);
    first.cells[{4, 2}].formula = L"SUM(B2:D2)";
    first.cells[{4, 2}].value = Value::Num(-4);
    first.cells[{4, 3}].formula = L"A3=0";
    first.cells[{4, 3}].value = Value::Bool(true);
    first.cells[{4, 4}].formula = L"1/0";
    first.cells[{4, 4}].value = Value::Err(L"#DIV/0!");
    first.cells[{4, 5}].formula = L"\"a\"&\"b\"";
    first.cells[{4, 5}].value = Value::Str(L"ab");
    first.columnWidths = {{1, 12.5}, {2, 20}};
    for (const wchar_t* name : {L"Other sheet", L"It's hidden"}) {
        auto sheet = std::make_unique<sheet::Sheet>();
        sheet->name = name;
        sheet->cells[{1, 1}].value = Value::Num(1);
        sheet->cells[{2, 2}].value = Value::Num(2);
        sheet->cells[{60000, 3}].value = Value::Str(L"deep");
        book.sheets.push_back(std::move(sheet));
    }
    book.sheets.back()->visible = false;
    book.properties.builtin[L"Title"] = L"Mutations";
    book.properties.builtin[L"Author"] = L"Writer";
    book.properties.builtin[L"Company"] = L"Firm";
    return book;
}

void ExpectSameBook(const sheet::Workbook& read, const sheet::Workbook& written, const char* what) {
    ASSERT_EQ(read.sheets.size(), written.sheets.size()) << what;
    for (size_t i = 0; i < written.sheets.size(); ++i) {
        const sheet::Sheet& want = *written.sheets[i];
        const sheet::Sheet& got = *read.sheets[i];
        EXPECT_EQ(got.name, want.name) << what;
        EXPECT_EQ(got.visible, want.visible) << what << " " << Narrow(want.name);
        EXPECT_EQ(got.columnWidths, want.columnWidths) << what;
        ASSERT_EQ(got.cells.size(), want.cells.size()) << what << " " << Narrow(want.name);
        for (const auto& [ref, cell] : want.cells) {
            const sheet::Cell* found = got.Find(ref);
            ASSERT_NE(found, nullptr) << what << " " << ref.row << "," << ref.col;
            EXPECT_EQ(found->value, cell.value) << what << " " << ref.row << "," << ref.col;
            if (cell.value.kind == Value::Kind::Number) {
                EXPECT_EQ(std::signbit(found->value.number), std::signbit(cell.value.number))
                    << what << " " << ref.row << "," << ref.col;
            }
            EXPECT_EQ(found->formula, cell.formula) << what << " " << ref.row << "," << ref.col;
            EXPECT_EQ(read.formats[found->format].numberFormat, written.formats[cell.format].numberFormat)
                << what << " " << ref.row << "," << ref.col;
            EXPECT_EQ(read.formats[found->format].bold, written.formats[cell.format].bold) << what;
        }
    }
    for (const auto& [name, text] : written.properties.builtin)
        EXPECT_EQ(read.properties.builtin.count(name) ? read.properties.builtin.at(name) : L"", text) << what;
}

// Cuts the bytes short or changes a few of them: single bits, whole bytes,
// four bytes set to a large count (the values lengths and offsets are most
// often damaged to), or a stretch of them repeated elsewhere, as records
// written twice or out of place.
std::string Mutated(std::string bytes, std::mt19937& random) {
    if (bytes.empty()) return bytes;
    auto at = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(random); };
    switch (random() % 5) {
        case 4: {
            const size_t from = at(bytes.size());
            const std::string stretch = bytes.substr(from, 1 + at(std::min<size_t>(bytes.size() - from, 256)));
            bytes.insert(at(bytes.size()), stretch);
            break;
        }
        case 0: bytes.resize(at(bytes.size())); break;
        case 1:
            for (int i = 1 + random() % 4; i > 0; --i) bytes[at(bytes.size())] ^= static_cast<char>(1 << random() % 8);
            break;
        case 2:
            for (int i = 1 + random() % 4; i > 0; --i) bytes[at(bytes.size())] = static_cast<char>(random());
            break;
        default: {
            const size_t where = at(bytes.size());
            const char large[] = {'\xFF', '\xFF', '\xFF', static_cast<char>(random() % 2 ? 0x7F : 0xFF)};
            for (size_t i = 0; i < 4 && where + i < bytes.size(); ++i) bytes[where + i] = large[i];
        }
    }
    return bytes;
}

struct Part {
    std::string name, content;
};

std::vector<Part> PackageParts(const std::string& package) {
    sheet::zip::ZipArchive archive;
    std::string error;
    EXPECT_TRUE(archive.Open(package, error)) << error;
    std::vector<Part> parts;
    for (const auto& entry : archive.Entries()) {
        Part part{entry.name, {}};
        EXPECT_TRUE(archive.Extract(entry, part.content, error)) << error;
        parts.push_back(std::move(part));
    }
    return parts;
}

std::string Package(const std::vector<Part>& parts) {
    sheet::zip::ZipWriter writer(0x21, 0);
    std::string error, out;
    for (const Part& part : parts) EXPECT_TRUE(writer.AddContent(part.name, part.content, error)) << error;
    EXPECT_TRUE(writer.Finish(out, error)) << error;
    return out;
}

// The streams of a legacy workbook (its workbook stream, named for its
// version, and its two property sets) and the file they make.
struct LegacyStreams {
    std::vector<std::wstring> names;
    std::vector<std::string> contents;

    static LegacyStreams Of(const std::string& file, BiffVersion version) {
        LegacyStreams streams;
        streams.names = {sheet::xls::WorkbookStreamName(version), L"\x05SummaryInformation",
                         L"\x05" L"DocumentSummaryInformation"};
        sheet::xls::CompoundFile compound;
        std::string error;
        EXPECT_TRUE(compound.Open(file, error)) << error;
        for (const std::wstring& name : streams.names) {
            std::string content;
            EXPECT_TRUE(compound.ReadStream(name, SIZE_MAX, content, error)) << error;
            streams.contents.push_back(std::move(content));
        }
        return streams;
    }

    std::string File() const {
        std::vector<sheet::xls::CompoundStream> list;
        for (size_t i = 0; i < names.size(); ++i) list.push_back({names[i], contents[i]});
        return sheet::xls::WriteCompoundFile(list);
    }
};

// Feeds `count` damaged variants of a file to `read`, which must either
// succeed or say why it did not.
void ReadEveryVariant(int count, uint32_t seed, const std::wstring& path,
                      const std::function<std::string(std::mt19937&)>& variant,
                      const std::function<bool(sheet::Workbook&, std::wstring&)>& read) {
    std::mt19937 random(seed);
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        PutFileBytes(path, variant(random));
        sheet::Workbook book;
        std::wstring error;
        if (read(book, error)) {
            EXPECT_FALSE(book.sheets.empty()) << i;
            continue;
        }
        ++refused;
        EXPECT_FALSE(error.empty()) << "variant " << i << " refused without a reason";
    }
    EXPECT_GT(refused, 0);
}

}  // namespace

TEST(MutatedWorkbooks, BinaryWorkbooksReadBackWholeAndDamagedOnesAreReadOrRefused) {
    const std::wstring folder = testsupport::ScratchDir(L"mutated-xlsb");
    const sheet::Workbook book = VariedBook();
    const std::wstring written = folder + L"\\written.xlsb";
    std::wstring error;
    ASSERT_TRUE(sheet::WriteXlsb(book, written, error)) << Narrow(error);
    sheet::Workbook read;
    ASSERT_TRUE(sheet::ReadXlsb(written, read, error)) << Narrow(error);
    ExpectSameBook(read, book, "xlsb");

    const std::string package = FileBytes(written);
    const std::vector<Part> parts = PackageParts(package);
    std::vector<size_t> binaryParts;
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name.ends_with(".bin")) binaryParts.push_back(i);
    ASSERT_GE(binaryParts.size(), 5u);  // the workbook, three sheets, strings, styles
    const std::wstring path = folder + L"\\mutated.xlsb";
    ReadEveryVariant(
        4000, 20261209, path,
        [&](std::mt19937& random) {
            // Mostly one record part changed and packed again, so that the
            // damage reaches the record readers rather than the zip checksums.
            if (random() % 8 == 0) return Mutated(package, random);
            std::vector<Part> changed = parts;
            Part& part = changed[binaryParts[random() % binaryParts.size()]];
            part.content = Mutated(std::move(part.content), random);
            return Package(changed);
        },
        [&](sheet::Workbook& out, std::wstring& why) { return sheet::ReadXlsb(path, out, why); });
}

TEST(MutatedWorkbooks, LegacyWorkbooksReadBackWholeAndDamagedOnesAreReadOrRefused) {
    const std::wstring folder = testsupport::ScratchDir(L"mutated-xls");
    const sheet::Workbook book = VariedBook();
    const std::wstring written = folder + L"\\written.xls";
    std::wstring error;
    ASSERT_TRUE(sheet::WriteXls(book, written, BiffVersion::Biff8, error)) << Narrow(error);
    sheet::Workbook read;
    ASSERT_TRUE(sheet::ReadXls(written, read, error)) << Narrow(error);
    ExpectSameBook(read, book, "xls");

    // Texts of the most characters a cell holds, narrow and wide, cross
    // the continuation records of the shared string table.
    sheet::Workbook longTexts = VariedBook();
    longTexts.sheets[0]->cells[{5, 1}].value = Value::Str(std::wstring(sheet::kMaxCellTextLength, L'\u00e9'));
    longTexts.sheets[0]->cells[{5, 2}].value =
        Value::Str(std::wstring(sheet::kMaxCellTextLength - 1, L'a') + L"\u4e2d");
    longTexts.sheets[0]->cells[{5, 3}].value = Value::Str(std::wstring(sheet::kMaxCellTextLength / 2, L'\u4e2d'));
    const std::wstring writtenLong = folder + L"\\long.xls";
    ASSERT_TRUE(sheet::WriteXls(longTexts, writtenLong, BiffVersion::Biff8, error)) << Narrow(error);
    ASSERT_TRUE(sheet::ReadXls(writtenLong, read, error)) << Narrow(error);
    ExpectSameBook(read, longTexts, "xls long texts");

    // The 5.0/95 format: byte strings of at most 255 characters in the
    // Western code page, and formulas naming other sheets kept as results.
    sheet::Workbook older = VariedBook();
    older.sheets[0]->cells.erase({3, 7});
    older.sheets[0]->cells.erase({3, 8});
    const std::wstring written95 = folder + L"\\written95.xls";
    ASSERT_TRUE(sheet::WriteXls(older, written95, BiffVersion::Biff5, error)) << Narrow(error);
    ASSERT_TRUE(sheet::ReadXls(written95, read, error)) << Narrow(error);
    older.sheets[0]->cells[{4, 1}].formula.clear();
    ExpectSameBook(read, older, "xls 5.0/95");

    // Both versions' files, or one of their streams written into a sound
    // container.
    const std::string files[] = {FileBytes(written), FileBytes(written95)};
    const LegacyStreams streams[] = {LegacyStreams::Of(files[0], BiffVersion::Biff8),
                                     LegacyStreams::Of(files[1], BiffVersion::Biff5)};
    const std::wstring path = folder + L"\\mutated.xls";
    ReadEveryVariant(
        4000, 20261210, path,
        [&](std::mt19937& random) {
            const size_t version = random() % 2;
            if (random() % 3 == 0) return Mutated(files[version], random);
            LegacyStreams changed = streams[version];
            std::string& stream = changed.contents[random() % changed.contents.size()];
            stream = Mutated(std::move(stream), random);
            return changed.File();
        },
        [&](sheet::Workbook& out, std::wstring& why) { return sheet::ReadXls(path, out, why); });
}

// The parts under the legacy workbook format: formulas turned into tokens
// and back, compound files of every size, and document property sets.
#include "formats/xls/ByteOrder.h"
#include "formats/xls/CompoundFile.h"
#include "formats/xls/FormulaDecoder.h"
#include "formats/xls/FormulaEncoder.h"
#include "formats/xls/PropertySets.h"
#include "formats/xls/SharedFormulas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sheet::xls::BiffVersion;

std::wstring RoundTrip(const std::wstring& formula, BiffVersion version) {
    sheet::xls::FormulaSheets sheets({L"Calc", L"My Sheet", L"Summary"});
    std::string tokens;
    if (!sheet::xls::EncodeFormula(formula, version, sheets, tokens)) return L"<not encoded>";
    sheet::xls::FormulaContext context;
    context.sheetNames = {L"Calc", L"My Sheet", L"Summary"};
    context.supBookInternal = {true};
    for (const auto& [first, last] : sheets.Entries()) context.externSheets.push_back({true, first, last});
    std::wstring text;
    if (!sheet::xls::DecodeFormula(tokens, version, context, 0, 0, text)) return L"<not decoded>";
    return text;
}

}  // namespace

TEST(XlsFormulas, TextComesBackAsWrittenInBothVersions) {
    const std::vector<std::wstring> both = {
        L"SUM(B2:B5)",      L"$A$1+B$2*-$C3",          L"(1+2)*3^2%",          L"IF(B2>=25,\"hi \"\"x\"\"\",\"lo\")",
        L"A1&\" - \"&B1",   L"ROUND(PI(),2)<>3.14",    L"AVERAGE(A1:C3,7,TRUE)", L"#DIV/0!",
        L"IV16384*0.5",     L"CONCATENATE(A1,,B1)",
    };
    for (BiffVersion version : {BiffVersion::Biff8, BiffVersion::Biff5})
        for (const std::wstring& formula : both) EXPECT_EQ(RoundTrip(formula, version), formula);

    EXPECT_EQ(RoundTrip(L"Calc!B6*2", BiffVersion::Biff8), L"Calc!B6*2");
    EXPECT_EQ(RoundTrip(L"IV65536", BiffVersion::Biff8), L"IV65536");
    EXPECT_EQ(RoundTrip(L"SUM('My Sheet'!A1:B2)+Calc:Summary!C1", BiffVersion::Biff8),
              L"SUM('My Sheet'!A1:B2)+Calc:Summary!C1");
    // What the tokens cannot hold is left to the caller, which keeps the result.
    for (const wchar_t* formula : {L"Calc!B6", L"A16385", L"NOSUCHFUNCTION(1)", L"A:A", L"XFD1", L"A1 B1", L"Nowhere!A1",
                                   L"ROUND(1)", L"SUM(1"})
        EXPECT_EQ(RoundTrip(formula, BiffVersion::Biff5), L"<not encoded>") << formula;
}

TEST(XlsFormulas, BinaryWorkbookTokensReachTheWholeGrid) {
    // The same tokens with 32-bit rows, 14-bit columns and UTF-16 strings.
    for (const wchar_t* formula : {L"SUM(B2:B5)", L"$A$1+B$2*-$C3", L"XFD1048576-$XFC$1048575", L"SUM(A65537:IW70000)",
                                   L"Calc!B6*2", L"SUM('My Sheet'!A1:B2)+Calc:Summary!C1",
                                   L"\"na\u00efve \u4e2d\u6587 \"\"q\"\"\"&A1", L"IF(A1>=25,TRUE,#N/A)"})
        EXPECT_EQ(RoundTrip(formula, BiffVersion::Biff12), formula);
    for (const wchar_t* formula : {L"XFE1", L"A1048577", L"A:A", L"Nowhere!A1"})
        EXPECT_EQ(RoundTrip(formula, BiffVersion::Biff12), L"<not encoded>") << formula;

    // A shared formula's relative reference, one row up and two columns to
    // the left of the cell it is read for (E6), and one that leaves the grid.
    const std::string up{"\x2c\xff\xff\xff\xff\xfe\xff", 7};  // row -1, column -2, both relative
    std::wstring text;
    ASSERT_TRUE(sheet::xls::DecodeFormula(up, BiffVersion::Biff12, {}, 5, 4, text));
    EXPECT_EQ(text, L"C5");
    ASSERT_TRUE(sheet::xls::DecodeFormula(up, BiffVersion::Biff12, {}, 0, 4, text));
    EXPECT_EQ(text, L"#REF!");
}

TEST(XlsCompoundFile, StreamsOfEverySizeReadBackWhole) {
    // Below the small-stream cutoff, several sectors, and more allocation
    // table sectors than the header lists (about 7 MB and up).
    for (size_t size : {size_t{10}, size_t{4097}, size_t{600'000}, size_t{9'000'000}}) {
        std::string stream(size, '\0');
        for (size_t i = 0; i < size; ++i) stream[i] = static_cast<char>(i * 7 + i / 4096);
        const sheet::xls::CompoundStream streams[] = {{L"Workbook", stream}};
        const std::string file = sheet::xls::WriteCompoundFile(streams);
        sheet::xls::CompoundFile compound;
        std::string error, read;
        ASSERT_TRUE(compound.Open(file, error)) << size << ": " << error;
        ASSERT_TRUE(compound.ReadStream(L"workbook", SIZE_MAX, read, error)) << size << ": " << error;
        stream.resize(std::max<size_t>(size, 4096), '\0');  // small streams are padded to the cutoff
        EXPECT_EQ(read, stream) << size;
        EXPECT_FALSE(compound.ReadStream(L"Workbook", size - 1, read, error)) << "a stream above the limit";
    }
}

namespace {

// A compound file of a workbook stream and the property sets of `properties`,
// each property-set stream cut to at most `keep` bytes.
std::string FileWithPropertySets(const sheet::DocumentProperties& properties, size_t keep = SIZE_MAX) {
    const std::vector<sheet::xls::PropertySetStream> sets = sheet::xls::WritePropertySets(properties);
    std::vector<sheet::xls::CompoundStream> streams{{L"Workbook", "workbook"}};
    for (const auto& set : sets) streams.push_back({set.name, std::string_view(set.content).substr(0, keep)});
    return sheet::xls::WriteCompoundFile(streams);
}

sheet::DocumentProperties ReadBack(const std::string& file) {
    sheet::xls::CompoundFile compound;
    std::string error;
    EXPECT_TRUE(compound.Open(file, error)) << error;
    sheet::DocumentProperties read;
    sheet::xls::ReadPropertySets(compound, read);
    return read;
}

}  // namespace

TEST(XlsPropertySets, TextsComeBackInEitherCodePageAndDamageReadsAsNothing) {
    sheet::DocumentProperties western, unicode;
    western.builtin = {{L"Title", L"Caf\u00e9 r\u00e9sum\u00e9"}, {L"Author", L"Ann"}, {L"Company", L"Acme"},
                       {L"Manager", L"Bo"}, {L"Category", L"Reports"}, {L"Keywords", L"a, b"}};
    unicode.builtin = {{L"Title", L"\u4e2d\u6587 \U0001F600"}, {L"Comments", L"x"}};
    for (const auto* properties : {&western, &unicode}) {
        const std::string file = FileWithPropertySets(*properties);
        sheet::xls::CompoundFile compound;
        std::string error, workbook;
        ASSERT_TRUE(compound.Open(file, error)) << error;
        ASSERT_TRUE(compound.ReadStream(L"Workbook", SIZE_MAX, workbook, error)) << error;
        EXPECT_EQ(workbook.substr(0, 8), "workbook");
        EXPECT_EQ(ReadBack(file).builtin, properties->builtin);
    }
    // A property set that names one of the system's pseudo code pages (here
    // the Mac code page) reads as Western, the same on every machine.
    {
        auto sets = sheet::xls::WritePropertySets(western);
        constexpr size_t kSection = 48;  // after the stream header and its one set entry
        const size_t codePage = kSection + sheet::xls::ReadU32(sets[0].content, kSection + 12) + 4;
        ASSERT_EQ(sheet::xls::ReadU16(sets[0].content, codePage), 1252);
        sheet::xls::PutU16(sets[0].content, codePage, 2);
        const std::vector<sheet::xls::CompoundStream> streams{{L"Workbook", "workbook"},
                                                              {sets[0].name, sets[0].content}};
        EXPECT_EQ(ReadBack(sheet::xls::WriteCompoundFile(streams)).builtin[L"Title"], western.builtin[L"Title"]);
    }
    // No properties: no property sets, as before.
    EXPECT_EQ(sheet::xls::WritePropertySets({}).size(), 0u);

    // Property sets cut anywhere (the rest reads as zeros) never crash the
    // reader or give a property that was not written.
    for (size_t keep = 0; keep < 400; ++keep) {
        for (const auto& [name, value] : ReadBack(FileWithPropertySets(western, keep)).builtin)
            EXPECT_TRUE(western.builtin.count(name) && western.builtin.at(name).starts_with(value)) << keep;
    }
}

TEST(XlsSharedFormulas, ExpTokensFindTheirFormulaAmongManyByItsFirstCell) {
    using sheet::xls::SharedFormulas;
    // 20,000 formulas side by side on each row band: legacy exp tokens name
    // the first cell's row and column, binary ones its row only.
    for (BiffVersion version : {BiffVersion::Biff8, BiffVersion::Biff12}) {
        SharedFormulas table(version);
        std::vector<std::string> tokens;
        for (uint32_t i = 0; i < 20000; ++i) tokens.push_back("formula" + std::to_string(i));
        for (uint32_t i = 0; i < 20000; ++i)
            table.Add(10 * (i / 100), 10 * (i / 100) + 9, 3 * (i % 100), 3 * (i % 100) + 1, tokens[i]);
        auto exp = [&](uint32_t row, uint32_t col) {
            std::string token(1, '\x01');
            if (version == BiffVersion::Biff12) {
                sheet::xls::AppendU32(token, row);
            } else {
                sheet::xls::AppendU16(token, row);
                sheet::xls::AppendU16(token, col);
            }
            return token;
        };
        const std::string own = exp(1230, 150);
        EXPECT_EQ(table.TokensOf(own, 1235, 151), "formula12350");      // inside formula 12350
        EXPECT_EQ(table.TokensOf(own, 1235, 152), own);                 // the gap between two ranges
        EXPECT_EQ(table.TokensOf(exp(1231, 150), 1235, 151), exp(1231, 150));  // no formula starts there
        EXPECT_EQ(table.TokensOf(own, 1240, 151), own);                 // below the range
        EXPECT_EQ(table.TokensOf("\x1e\x05\x00", 1235, 151), "\x1e\x05\x00");  // a formula of its own
    }
}

TEST(XlsFormulas, SheetNamesAreQuotedWhereAFormulaCouldReadThemOtherwise) {
    using sheet::xls::SheetPrefix;
    EXPECT_EQ(SheetPrefix(L"Calc"), L"Calc!");
    EXPECT_EQ(SheetPrefix(L"Data_2.old"), L"Data_2.old!");
    EXPECT_EQ(SheetPrefix(L"First:Last"), L"First:Last!");
    EXPECT_EQ(SheetPrefix(L"My Sheet"), L"'My Sheet'!");
    EXPECT_EQ(SheetPrefix(L"It's"), L"'It''s'!");
    EXPECT_EQ(SheetPrefix(L"2019"), L"'2019'!");
    // Names that read as references in either style.
    for (const wchar_t* name : {L"A1", L"xfd1048576", L"R1C1", L"r2c", L"R", L"C12"})
        EXPECT_EQ(SheetPrefix(name), L"'" + std::wstring(name) + L"'!") << std::string(name, name + wcslen(name));
    EXPECT_EQ(SheetPrefix(L"First:A1"), L"'First:A1'!");
    EXPECT_EQ(SheetPrefix(L"RC1x"), L"RC1x!");
    EXPECT_EQ(SheetPrefix(L"Rates"), L"Rates!");
}

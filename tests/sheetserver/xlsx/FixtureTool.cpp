// Runs the xlsx reader and writer over the shared fixtures for checks made
// by independent readers (Python with openpyxl), which cannot run under
// Wine themselves:
//   dump FIXTURES OUT       every .xlsx fixture as OUT/<name>.json, as the reader sees it
//   scenarios FIXTURES OUT  workbooks saved unchanged, edited, reduced and new, under OUT
//   bench FIXTURES          open and save times of the large fixtures
// Folders are given as Unix paths.
#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/xlsx/Xlsx.h"
#include "formats/xml/Utf8.h"
#include "model/Address.h"
#include "support/TestPaths.h"

namespace {

using sheet::Cell;
using sheet::Value;
using sheet::Workbook;

// Returns bare file names, not paths, in the order FindFirstFileW reports them. The list is empty
// when the folder is missing or has no .xlsx files.
std::vector<std::wstring> XlsxFixtures(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*.xlsx").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

void AppendJsonString(std::string& out, std::wstring_view text) {
    std::string utf8 = sheet::xml::ToUtf8(text);
    out += '"';
    for (char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Seventeen significant digits are enough for any double to read back as the same value, so 0.1 is
// written as 0.10000000000000001.
void AppendJsonNumber(std::string& out, double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    out += buffer;
}

// Each value becomes an object with a one-letter type t (n, s, b or e, or "empty") and a value v.
// Error values carry their text.
void AppendValue(std::string& out, const Value& value) {
    switch (value.kind) {
        case Value::Kind::Empty: out += "{\"t\":\"empty\"}"; break;
        case Value::Kind::Number: out += "{\"t\":\"n\",\"v\":"; AppendJsonNumber(out, value.number); out += "}"; break;
        case Value::Kind::Text: out += "{\"t\":\"s\",\"v\":"; AppendJsonString(out, value.text); out += "}"; break;
        case Value::Kind::Boolean: out += value.boolean ? "{\"t\":\"b\",\"v\":true}" : "{\"t\":\"b\",\"v\":false}"; break;
        case Value::Kind::Error: out += "{\"t\":\"e\",\"v\":"; AppendJsonString(out, value.text); out += "}"; break;
    }
}

// Produces one JSON document: the file kind, the builtin properties in map order, and each sheet
// in order with its name, type, used range as A1 text or null, and its cells keyed by reference.
std::string Dump(const Workbook& book) {
    std::string out = "{\"kind\":";
    out += book.kind == sheet::FileKind::Xlsm ? "\"xlsm\"" : "\"xlsx\"";
    out += ",\"properties\":{";
    bool first = true;
    for (const auto& [name, value] : book.properties.builtin) {
        if (!first) out += ",";
        first = false;
        AppendJsonString(out, name);
        out += ":";
        AppendJsonString(out, value);
    }
    out += "},\"sheets\":[";
    for (size_t s = 0; s < book.sheets.size(); ++s) {
        const auto& sheet = *book.sheets[s];
        if (s) out += ",";
        out += "{\"name\":";
        AppendJsonString(out, sheet.name);
        out += sheet.kind == sheet::Sheet::Kind::ChartSheet ? ",\"type\":\"chartsheet\"" : ",\"type\":\"worksheet\"";
        out += ",\"used_range\":";
        if (auto used = sheet.UsedRange()) AppendJsonString(out, sheet::FormatRange(*used));
        else out += "null";
        out += ",\"cells\":{";
        bool firstCell = true;
        for (const auto& [ref, cell] : sheet.cells) {
            // Cells with neither content nor a format are left out. Formatted empty cells are
            // kept, so the dump shows the formats the reader kept for them.
            if (!cell.HasContent() && cell.format == 0) continue;
            if (!firstCell) out += ",";
            firstCell = false;
            AppendJsonString(out, sheet::FormatCellRef(ref));
            out += ":{\"value\":";
            AppendValue(out, cell.value);
            if (!cell.formula.empty()) {
                out += ",\"formula\":";
                AppendJsonString(out, cell.formula);
            }
            // cell.format indexes book.formats. The font colour is written as the model's BGR
            // integer.
            const auto& format = book.formats[cell.format];
            out += ",\"font\":{\"name\":";
            AppendJsonString(out, format.fontName);
            out += ",\"size\":";
            AppendJsonNumber(out, format.fontSize);
            out += std::string(",\"bold\":") + (format.bold ? "true" : "false");
            out += std::string(",\"italic\":") + (format.italic ? "true" : "false");
            out += ",\"underline\":" + std::to_string(format.underline);
            out += ",\"color\":" + std::to_string(format.color) + "},\"num_format\":";
            AppendJsonString(out, format.numberFormat);
            out += "}";
        }
        out += "}}";
    }
    out += "]}";
    return out;
}

bool WriteText(const std::wstring& path, const std::string& text) {
    // Binary mode keeps the C runtime from inserting carriage returns into the JSON.
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes the buffer, so the write counts as done only when every byte was written and
    // the close succeeds.
    return std::fclose(file) == 0 && ok;
}

// Returns 1 so that callers can pass the result straight back as the exit code.
int Fail(const std::wstring& message) {
    std::fwprintf(stderr, L"%ls\n", message.c_str());
    return 1;
}

// Stops at the first fixture that fails to read or to be written. Each output is named after the
// fixture plus .json, so a.xlsx becomes a.xlsx.json.
int DumpAll(const std::wstring& fixtures, const std::wstring& out) {
    for (const auto& name : XlsxFixtures(fixtures)) {
        Workbook book;
        std::wstring error;
        if (!sheet::ReadXlsx(fixtures + L"\\" + name, book, error)) return Fail(error);
        if (!WriteText(out + L"\\" + name + L".json", Dump(book))) return Fail(L"cannot write the dump of " + name);
    }
    return 0;
}

// The edits that check_saved.py expects to find in every edited workbook.
void Edit(Workbook& book) {
    // The first worksheet takes the edits, and chart sheets are skipped.
    sheet::Sheet* first = nullptr;
    for (auto& s : book.sheets)
        if (s->kind == sheet::Sheet::Kind::Worksheet) {
            first = s.get();
            break;
        }
    auto& cells = first->cells;
    // Keys are {row, column}, so {30, 1} is A30. The formula cell D30 gets A30*2 with its cached
    // result 2469 = 1234.5 * 2.
    cells[{30, 1}].value = Value::Num(1234.5);
    // openpyxl does not read the "_x" escapes of inline strings, so none here.
    cells[{30, 2}].value = Value::Str(L"  edited <&> \"text\" é 中 😀 ");
    cells[{30, 3}].value = Value::Bool(true);
    Cell& formula = cells[{30, 4}];
    formula.formula = L"A30*2";
    formula.value = Value::Num(2469);
    Cell& styled = cells[{31, 1}];
    styled.value = Value::Str(L"styled");
    // The edit starts from a copy of the cell's current format so that its other attributes are
    // kept. InternFormat hands back an existing index when an equal format is already stored.
    sheet::CellFormat format = book.formats[styled.format];
    format.fontName = L"Courier New";
    format.fontSize = 14;
    format.bold = true;
    format.italic = true;
    format.color = 0x0000FF;  // red, in BGR
    format.numberFormat = L"0.000";
    format.horizontalAlignment = -4108;
    format.wrapText = true;
    styled.format = book.InternFormat(format);
    // The first cell that has a value changes its value only.
    for (auto& [ref, cell] : cells)
        if (cell.HasContent() && ref.row < 30) {
            cell.value = Value::Str(L"replaced");
            cell.formula.clear();
            break;
        }
    first->name += L" (edited)";
    book.properties.builtin[L"Title"] = L"Edited title";
    book.properties.builtin[L"Company"] = L"Edited company";
    // The added sheet goes last, and its cells keep the default format 0.
    auto added = std::make_unique<sheet::Sheet>();
    added->name = L"Added";
    added->cells[{1, 1}].value = Value::Str(L"new sheet");
    added->cells[{2, 2}].value = Value::Num(-0.5);
    book.sheets.push_back(std::move(added));
}

// Every fixture is saved unchanged. Fixtures whose name does not contain _big are also saved
// edited. Those with more than two sheets after Edit, which added one, are also saved without
// their first sheet. A workbook built from scratch is then saved as new.xlsx.
int Scenarios(const std::wstring& fixtures, const std::wstring& out) {
    for (const wchar_t* folder : {L"unchanged", L"edited", L"reduced"})
        CreateDirectoryW((out + L"\\" + folder).c_str(), nullptr);
    for (const auto& name : XlsxFixtures(fixtures)) {
        Workbook book;
        std::wstring error;
        if (!sheet::ReadXlsx(fixtures + L"\\" + name, book, error)) return Fail(error);
        if (!sheet::WriteXlsx(book, out + L"\\unchanged\\" + name, error)) return Fail(error);
        // Large fixtures are only saved unchanged.
        if (name.find(L"_big") != std::wstring::npos) continue;
        Edit(book);
        if (!sheet::WriteXlsx(book, out + L"\\edited\\" + name, error)) return Fail(error);
        if (book.sheets.size() > 2) {
            // Without its first sheet (edited above) and its own additions.
            Workbook reduced;
            // The fixture is read again so that the reduced workbook carries none of the edits
            // made to book.
            sheet::ReadXlsx(fixtures + L"\\" + name, reduced, error);
            reduced.sheets.erase(reduced.sheets.begin());
            if (!sheet::WriteXlsx(reduced, out + L"\\reduced\\" + name, error)) return Fail(error);
        }
    }
    Workbook fresh = sheet::MakeNewWorkbook();
    auto& cells = fresh.sheets[0]->cells;
    cells[{1, 1}].value = Value::Str(L"Name");
    cells[{1, 2}].value = Value::Str(L"Amount");
    cells[{2, 1}].value = Value::Str(L"Widget");
    cells[{2, 2}].value = Value::Num(3.25);
    // This formula has no cached result. The single interned bold format is shared by A1 and B1.
    cells[{3, 2}].formula = L"SUM(B2:B2)";
    sheet::CellFormat bold;
    bold.bold = true;
    cells[{1, 1}].format = cells[{1, 2}].format = fresh.InternFormat(bold);
    fresh.properties.builtin[L"Author"] = L"Quorvel tests";
    std::wstring error;
    if (!sheet::WriteXlsx(fresh, out + L"\\new.xlsx", error)) return Fail(error);
    return 0;
}

// Times only the fixtures whose name contains _big: the open, a save with no change, and a save
// after one cell change. Both saves overwrite the same two files in the scratch folder for each
// fixture.
int Bench(const std::wstring& fixtures) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::wstring scratch = testsupport::ScratchDir(L"xlsx-bench");
    for (const auto& name : XlsxFixtures(fixtures)) {
        if (name.find(L"_big") == std::wstring::npos) continue;
        Workbook book;
        std::wstring error;
        auto t0 = Clock::now();
        if (!sheet::ReadXlsx(fixtures + L"\\" + name, book, error)) return Fail(error);
        auto t1 = Clock::now();
        if (!sheet::WriteXlsx(book, scratch + L"\\same.xlsx", error)) return Fail(error);
        auto t2 = Clock::now();
        // {2, 3} is C2, row 2 and column 3.
        book.sheets[0]->cells[{2, 3}].value = Value::Str(L"changed");
        if (!sheet::WriteXlsx(book, scratch + L"\\changed.xlsx", error)) return Fail(error);
        auto t3 = Clock::now();
        std::wprintf(L"%-22ls open %7.1f ms   save unchanged %6.1f ms   save after one change %7.1f ms\n",
                     name.c_str(), ms(t1 - t0), ms(t2 - t1), ms(t3 - t2));
    }
    return 0;
}

}  // namespace

// The folder arguments are Unix paths, passed through UTF-8 into WindowsPathFromUnix. Bench needs
// only the fixtures folder, so it is dispatched before the output folder is checked.
int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return Fail(L"usage: dump|scenarios FIXTURES OUT | bench FIXTURES");
    std::wstring mode = argv[1];
    auto windowsPath = [](const wchar_t* unix) {
        return testsupport::WindowsPathFromUnix(sheet::xml::ToUtf8(unix));
    };
    std::wstring fixtures = windowsPath(argv[2]);
    if (mode == L"bench") return Bench(fixtures);
    if (argc < 4) return Fail(L"missing output folder");
    std::wstring out = windowsPath(argv[3]);
    if (mode == L"dump") return DumpAll(fixtures, out);
    if (mode == L"scenarios") return Scenarios(fixtures, out);
    return Fail(L"unknown mode " + mode);
}

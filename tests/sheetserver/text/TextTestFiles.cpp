/*
 * Lets gtest print a sheet Value as its kind name with the contents in brackets, and gives the
 * text format tests small file and sheet helpers. ReadBytes and WriteBytes move whole files as raw
 * bytes, Utf8 narrows wide text for output, ValueAt turns a missing cell into an empty Value, and
 * FolderContents lists a folder through the Windows find calls.
 */
#include "sheetserver/text/TextTestFiles.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sheet {

void PrintTo(const Value& value, std::ostream* out) {
    // The array is indexed by int(value.kind), so its order has to match the numeric values of
    // Value::Kind.
    static const char* const kinds[] = {"Empty", "Number", "Text", "Boolean", "Error"};
    *out << kinds[int(value.kind)] << "(";
    switch (value.kind) {
        case Value::Kind::Number: *out << value.number; break;
        case Value::Kind::Boolean: *out << (value.boolean ? "TRUE" : "FALSE"); break;
        case Value::Kind::Text:
        // Text and Error both print their text in quotes after UTF-8 conversion, so an error value
        // #N/A prints as Error("#N/A").
        case Value::Kind::Error: *out << '"' << texttest::Utf8(value.text) << '"'; break;
        case Value::Kind::Empty: break;
    }
    *out << ")";
}

}  // namespace sheet

namespace texttest {

std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read test file");
    // Binary mode keeps every byte as stored, CR LF pairs included; an empty file gives an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // The state is checked only after the write, so a failed open and a failed write both end in
    // the same exception.
    if (!out) throw std::runtime_error("cannot write test file");
}

std::string Utf8(const std::wstring& text) {
    // The first call, with no buffer, returns the UTF-8 size and the second call fills a string of
    // that size; empty text gives 0 and so an empty result.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string bytes(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), n, nullptr,
                        nullptr);
    return bytes;
}

sheet::Value ValueAt(const sheet::Sheet& sheet, int32_t row, int32_t column) {
    const sheet::Cell* cell = sheet.Find({row, column});
    // A missing cell gives a default-constructed Value, the empty value the header describes.
    return cell ? cell->value : sheet::Value{};
}

std::vector<std::wstring> FolderContents(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    // FindFirstFileW takes a pattern, so \* is appended to match every entry in the folder.
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    // A missing or unreadable folder gives an empty list instead of throwing.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        // The . and .. entries are dropped; subfolders stay in the list, in the order the find
        // calls return them.
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

}  // namespace texttest

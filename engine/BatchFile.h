// One entry of a project's file list: a source workbook or text file, its
// status word, its check mark, the files produced from it and the notes of
// the last runs. Entries are held by value and copied freely.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CBatchFile {
public:
    // First line of an entry's block in the project file.
    static constexpr std::string_view kBlockHeader = "[Files]";
    // The longest status text an entry holds; longer texts are cut.
    static constexpr std::size_t kMaxStatusLength = 255;

    CBatchFile();
    explicit CBatchFile(std::wstring path);
    CBatchFile(std::wstring_view folder, std::wstring_view name);  // joined with one backslash

    // Reads the body of a [Files] block up to and including "[End Files]"
    // (or to the end of the stream). True when the block had a "File:" line;
    // an entry without one must be dropped.
    bool Load(std::istream& in);
    // Writes the whole [Files] block.
    bool Save(std::ostream& out) const;

    const std::wstring& GetPath() const { return m_path; }
    void SetPath(std::wstring path) { m_path = std::move(path); }

    const std::wstring& GetStatus() const { return m_status; }
    void SetStatus(std::wstring_view status);

    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }

    int GetListIndex() const { return m_listIndex; }
    void SetListIndex(int index) { m_listIndex = index; }

    std::size_t GetTargetCount() const { return m_targets.size(); }
    // Null outside the list.
    const std::wstring* GetTarget(std::size_t index) const;
    void AddTarget(std::wstring target) { m_targets.push_back(std::move(target)); }
    void ClearTargets() { m_targets.clear(); }

    const std::wstring& GetSelectedTarget() const { return m_selectedTarget; }
    void SetSelectedTarget(std::wstring target) { m_selectedTarget = std::move(target); }

    const std::wstring& GetNote() const { return m_note; }
    void AppendNote(std::wstring_view text) { m_note += text; }

private:
    std::wstring m_path;
    std::vector<std::wstring> m_targets;
    std::wstring m_selectedTarget;  // not stored in the project file
    int m_listIndex = 0;
    std::wstring m_note;            // not stored in the project file
    std::wstring m_status;
    bool m_checked = true;
};

// Settings of the Options sheet: where results are saved, how name
// conflicts and failed files are handled, how text sources are parsed and in
// which format they are saved. Kept in the project file's [Options] block
// (ProjectOptionsBlock.h) and read by the runner.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

class CQuorvelOptions {
public:
    // FolderSaveFlag
    static constexpr int kSaveBesideSource = 0;
    static constexpr int kSaveToFolder = 1;
    // CreateConflict
    static constexpr int kOverwrite = 0;
    static constexpr int kRename = 1;
    // ErrorAction
    static constexpr int kStopOnError = 0;
    static constexpr int kContinueOnError = 1;
    // TextQualifier, in the spreadsheet's own codes
    static constexpr int kQualifierDoubleQuote = 1;
    static constexpr int kQualifierSingleQuote = 2;
    static constexpr int kQualifierNone = -4142;
    // DefaultFormat, as spreadsheet file-format codes
    static constexpr int kFormatXlsx = 50;
    static constexpr int kFormatXls = 56;

    // The default save format for a spreadsheet major version: 50 from
    // version 12 on, else 56.
    static int DefaultFormatForVersion(int majorVersion);

    // Defaults for the given spreadsheet major version (0 when not known yet).
    explicit CQuorvelOptions(int spreadsheetMajorVersion = 0);

    // Back to the defaults of the version the record was made for.
    void Reset() { *this = CQuorvelOptions(m_spreadsheetMajorVersion); }

    int GetFolderSaveFlag() const { return m_folderSaveFlag; }
    void SetFolderSaveFlag(int flag) { m_folderSaveFlag = flag; }
    const std::wstring& GetSaveFolder() const { return m_saveFolder; }
    void SetSaveFolder(std::wstring folder) { m_saveFolder = std::move(folder); }
    int GetCreateConflict() const { return m_createConflict; }
    void SetCreateConflict(int rule) { m_createConflict = rule; }
    int GetErrorAction() const { return m_errorAction; }
    void SetErrorAction(int action) { m_errorAction = action; }

    bool GetTextTab() const { return m_textTab; }
    void SetTextTab(bool on) { m_textTab = on; }
    bool GetTextComma() const { return m_textComma; }
    void SetTextComma(bool on) { m_textComma = on; }
    bool GetTextSpace() const { return m_textSpace; }
    void SetTextSpace(bool on) { m_textSpace = on; }
    bool GetTextSemicolon() const { return m_textSemicolon; }
    void SetTextSemicolon(bool on) { m_textSemicolon = on; }
    bool GetTextConsecutive() const { return m_textConsecutive; }
    void SetTextConsecutive(bool on) { m_textConsecutive = on; }
    int GetTextQualifier() const { return m_textQualifier; }
    void SetTextQualifier(int qualifier) { m_textQualifier = qualifier; }
    std::uint32_t GetTextStartRow() const { return m_textStartRow; }
    void SetTextStartRow(std::uint32_t row) { m_textStartRow = row; }

    // How long a print or export waits for its output file (RunContext's
    // OutputWaitLimitMs is set from it when a run starts).
    std::uint32_t GetOutputWaitSeconds() const { return m_outputWaitSeconds; }
    void SetOutputWaitSeconds(std::uint32_t seconds) { m_outputWaitSeconds = seconds; }

    int GetDefaultFormat() const { return m_defaultFormat; }
    void SetDefaultFormat(int format) { m_defaultFormat = format; }

private:
    int m_spreadsheetMajorVersion;
    int m_folderSaveFlag = kSaveBesideSource;
    std::wstring m_saveFolder;  // without a trailing backslash
    int m_createConflict = kOverwrite;
    int m_errorAction = kContinueOnError;
    bool m_textTab = true;
    bool m_textComma = false;
    bool m_textSpace = false;
    bool m_textSemicolon = false;
    bool m_textConsecutive = false;
    int m_textQualifier = kQualifierDoubleQuote;
    std::uint32_t m_textStartRow = 1;
    std::uint32_t m_outputWaitSeconds = 120;
    int m_defaultFormat;
};

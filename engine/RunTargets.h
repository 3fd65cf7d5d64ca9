// The file a run's operations work on. With the options' "Save to specific
// directory" they work on a copy in the save folder, so that the source is
// never written; a text source is first parsed with the options' text
// settings and saved as a workbook in the default format, so that the
// operations' saves never write a workbook over the text. The file made is
// kept as the entry's first target, and a resumed run goes on with it.
#pragma once
#include <string>
#include <string_view>

class CBatchFile;
class CQuorvelOptions;
class CVexApplication;

// True for the text sources a run parses: .txt, .csv and .prn, any case.
bool IsTextSource(std::wstring_view path);

// Empty when the options let a run begin; otherwise why not, for a person:
// the save folder is not given, does not exist or takes no new file.
std::wstring CheckSaveFolder(const CQuorvelOptions& options);

struct WorkFile {
    std::wstring Path;   // the workbook the operations open; empty when none could be made
    bool Fresh = false;  // a new copy was made: the file begins at its first operation
    std::wstring Error;  // why no workbook could be made
};

// The workbook for the entry's operations: the source itself when neither
// rule applies; the copy a resumed run made before (its first target) when
// resuming and it is still there; else a new copy or converted workbook,
// named by the options' conflict rule, which becomes the entry's target.
WorkFile PrepareWorkFile(CVexApplication& application, CBatchFile& file, const CQuorvelOptions& options,
                         bool resuming);

// The PDF printer's automation object ("PDFCreator.clsPDFCreator") of the
// substitute PDF printer program: it holds print jobs while stopped and,
// once released, saves each held job under the auto-save folder and name.
//
// The substitute printer's driver leaves every job as a finished PDF in the
// folder of the printer's port; releasing the printer moves the jobs there,
// oldest first, to AutosaveDirectory + AutosaveFilename + ".pdf" (later
// jobs of the same release get "_2", "_3", ... before the extension).
#pragma once

#include "com/DispatchObject.h"

#include <map>
#include <string>

namespace pdfprinter {

class PdfPrinterObject final : public sheetserver::DispatchObject {
protected:
    const sheetserver::MemberTable& Members() const override;

private:
    void Start(sheetserver::Invocation& call);
    void GetVisible(sheetserver::Invocation& call);
    void PutVisible(sheetserver::Invocation& call);
    void GetWindowState(sheetserver::Invocation& call);
    void PutWindowState(sheetserver::Invocation& call);
    void GetPrinterStop(sheetserver::Invocation& call);
    void PutPrinterStop(sheetserver::Invocation& call);
    void GetOption(sheetserver::Invocation& call);
    void PutOption(sheetserver::Invocation& call);

    // Saves the held jobs as the options say; a job that cannot be saved
    // stays in the job folder.
    void ReleaseJobs();

    bool visible_ = false;
    int32_t windowState_ = 0;
    bool stopped_ = false;
    std::map<std::wstring, std::wstring> options_;  // by upper-cased name
};

}  // namespace pdfprinter

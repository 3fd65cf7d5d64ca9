// What the File Importer and the File Exporter share: a file list of their
// own, a save folder with its chooser, a list of save formats, Rename or
// Overwrite, and a run over the list on a worker thread, so that the window
// stays responsive, each row shows its status as it goes, and Stop ends the
// run after the file in hand.
#pragma once
#include "converter/ConverterRun.h"
#include "ui/framework/Button.h"
#include "ui/framework/ComboBox.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/Edit.h"
#include "ui/framework/UniqueHandles.h"
#include "ui/views/ListViewFile.h"

#include <initializer_list>

class CDialogConverterTool : public CDialog {
public:
    // The identifiers of one tool's template and the mode of its list.
    struct Layout {
        UINT Template;
        CListViewFile::Mode ListMode;
        UINT ContextMenu;
        int Files;
        int Add;
        int Remove;
        int Run;  // Import or Export
        int Stop;
        int SaveFolder;
        int Browse;
        int Format;
        int Rename;
        int Overwrite;
    };

    ~CDialogConverterTool() override;

    // The list, for filling it without the open-file dialog.
    CListViewFile& GetFileList() { return files_; }

protected:
    CDialogConverterTool(const Layout& layout, CWindow* owner);

    // Attaches the shared controls and prepares the list.
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // Attaches a derived tool's own controls.
    void Attach(std::initializer_list<CControl*> controls);
    // Rename and the first format chosen; the derived tool fills the format
    // list first.
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    // The shared buttons; any other identifier goes to RouteOkCancel.
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter does not close the tool; the run button is its default.
    int OnOK() override;
    // Exit during a run stops it and closes once the file in hand is done.
    int OnCancel() override;
    INT_PTR OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The work on each file of a run, from the controls as they are now;
    // false, after telling the user why, when no run can start.
    virtual bool PrepareRun(CConverterRun::FileWork& work) = 0;
    // Enables the shared controls while no run is on, Stop while one is.
    virtual void EnableControls();

    bool IsRunning() const { return run_.IsRunning(); }
    void EnableItem(int id, bool enabled);
    SaveConflict ChosenConflict() const;

    CListViewFile files_;
    CEdit saveFolder_;
    CComboBox format_;
    CButton rename_;
    CButton overwrite_;

private:
    void ShowBrowsePicture();
    void StartRun();
    void FinishRun();
    void KeepFocusOn(int id);

    const Layout layout_;
    UniqueGdiObject browsePicture_;
    CConverterRun run_;
    bool closeWhenDone_ = false;
};

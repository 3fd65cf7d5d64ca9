// The program's only top-level window: the file list on the left and the
// operation list on the right, each under a banner with two image buttons,
// a tool bar above and a status bar below. It owns the project (the two
// lists, the path and the saved flag), the options record and the batch
// worker, and it routes every menu command.
#pragma once
#include "engine/QuorvelOptions.h"
#include "engine/RunContext.h"
#include "engine/RunWorker.h"
#include "ui/framework/UniqueHandles.h"
#include "ui/framework/WindowImpl.h"
#include "ui/mainframe/FrameDocument.h"
#include "ui/mainframe/QuorvelStatusBar.h"
#include "ui/mainframe/QuorvelToolBar.h"
#include "ui/views/ListViewFile.h"
#include "ui/views/ListViewOperation.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class IOperationDialogs;

class CMainFrame : public CWindowImpl, public IRunHost {
public:
    static constexpr wchar_t kClassName[] = L"Quorvel";
    static constexpr int kMinimumWidth = 900;
    static constexpr int kMinimumHeight = 600;

    // Reads the spreadsheet application's identity first when probe is set
    // (the options' default format follows its version).
    explicit CMainFrame(bool probe = true);
    ~CMainFrame() override;

    // Registers the window class and creates the window (not yet shown).
    bool CreateMainWindow(HINSTANCE instance);
    // The lists, bars, banners and image buttons, the menu and the drop
    // target. Does nothing without a window.
    void BuildChildren();
    // The client rectangle less the visible bars.
    RECT GetWorkArea() const;

    // Opens a project file as Open does after its dialog; false, with a
    // message naming the file, when it cannot be read.
    bool OpenProject(const std::wstring& path);
    // Writes the project to the path; false, with a message naming the
    // file, when it could not be written.
    bool SaveProject(const std::wstring& path);
    // Empties the project: untitled and saved.
    void ClearProject();

    // Reloads every text and picture after the resource module changed.
    void ApplyLanguage();
    // Converts key presses of the main window into its commands.
    bool TranslateAccelerator(MSG& message);

    bool IsRunning() const { return worker_.IsRunning(); }
    bool IsSaved() const { return document_.IsSaved(); }
    const std::wstring& GetProjectPath() const { return document_.GetProjectPath(); }
    CListViewFile& GetFileList() { return fileList_; }
    CListViewOperation& GetOperationList() { return operationList_; }
    CQuorvelToolBar& GetToolBar() { return toolBar_; }
    CQuorvelStatusBar& GetStatusBar() { return statusBar_; }
    CQuorvelOptions& GetOptions() { return document_.GetOptions(); }

    // IRunHost: called on the worker thread; carried out on the window's.
    IProjectDocument& GetDocument() override { return document_; }
    void RefreshFileStatus(std::size_t index) override;
    void SetRunning(bool running) override;
    HWND GetOwnerWindow() const override { return GetHandle(); }
    void RunAborted(const std::wstring& message) override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnCreated() override;

private:
    enum class ImageButton { AddFiles, RemoveFiles, AddOperation, RemoveOperations, Count };
    // Messages the worker sends to the window's thread.
    static constexpr UINT kStatusMessage = WM_APP + 1;   // wParam: file index
    static constexpr UINT kRunningMessage = WM_APP + 2;  // wParam: running
    static constexpr UINT kAbortedMessage = WM_APP + 3;  // lParam: const std::wstring*

    // Messages.
    int OnNotify(WPARAM wParam, LPARAM lParam);
    int OnSize(WPARAM wParam, LPARAM lParam);
    int OnDestroy(WPARAM wParam, LPARAM lParam);
    int OnDropFiles(WPARAM wParam, LPARAM lParam);
    int OnPaint(WPARAM wParam, LPARAM lParam);
    int OnClose(WPARAM wParam, LPARAM lParam);
    int OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
    int OnStatusMessage(WPARAM wParam, LPARAM lParam);
    int OnRunningMessage(WPARAM wParam, LPARAM lParam);
    int OnAbortedMessage(WPARAM wParam, LPARAM lParam);

    // Project commands.
    int OnNew(WPARAM, LPARAM);
    int OnOpen(WPARAM, LPARAM);
    int OnSave(WPARAM, LPARAM);
    int OnSaveAs(WPARAM, LPARAM);
    int OnOptions(WPARAM, LPARAM);
    int OnExit(WPARAM, LPARAM);
    // List commands.
    int OnAddFiles(WPARAM, LPARAM);
    int OnAddFolder(WPARAM, LPARAM);
    int OnRemoveFiles(WPARAM, LPARAM);
    int OnCheckFiles(WPARAM id, LPARAM);
    int OnAddOperation(WPARAM, LPARAM);
    int OnEditOperation(WPARAM, LPARAM);
    int OnRemoveOperations(WPARAM, LPARAM);
    int OnDeleteSelection(WPARAM, LPARAM);
    // Other commands.
    int OnHelpOnline(WPARAM id, LPARAM);
    int OnHelp(WPARAM, LPARAM);
    int OnAbout(WPARAM, LPARAM);
    int OnFileImporter(WPARAM, LPARAM);
    int OnFileExporter(WPARAM, LPARAM);
    int OnToggleBar(WPARAM id, LPARAM);
    int OnLanguage(WPARAM, LPARAM);
    int OnRun(WPARAM, LPARAM);
    int OnStop(WPARAM, LPARAM);

    // The unsaved-changes question before the project is replaced or the
    // program ends: false when the person cancelled (or a save failed).
    bool ConfirmDiscard();
    // Save: Save As for an untitled project; false when nothing was saved.
    bool Save();
    bool SaveAs();
    void MarkModified();
    void UpdateTitle();
    void ShowError(const std::wstring& text);
    // While a run reads the project, commands that change it do nothing.
    bool RefuseWhileRunning() const;
    // Places banners, image buttons and lists in the work area.
    void Layout();
    void CreateBannersAndButtons();
    void LoadMenus();
    void UpdateViewChecks();
    void SetRunCommandsState(bool running);

    CRunWorker worker_;
    CListViewFile fileList_;
    CListViewOperation operationList_;
    CFrameDocument document_{fileList_, operationList_};
    CQuorvelStatusBar statusBar_;
    CQuorvelToolBar toolBar_;
    std::array<HWND, static_cast<std::size_t>(ImageButton::Count)> imageButtons_{};
    std::array<HWND, static_cast<std::size_t>(ImageButton::Count)> toolTips_{};
    std::array<HWND, 2> banners_{};
    std::vector<UniqueGdiObject> pictures_;  // bitmaps the banners, buttons and menu items show
    HACCEL accelerators_ = nullptr;          // freed with the module
    int splitX_ = 400;
    int workBottom_ = 300;
    bool closing_ = false;
    // The open project's file holds blocks that were left out: saving over
    // it needs the person's consent.
    bool unreadableBlocks_ = false;
    std::unique_ptr<IOperationDialogs> operationDialogs_;
};

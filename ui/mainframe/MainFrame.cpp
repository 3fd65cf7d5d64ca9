/*
 * Builds and runs the program's main window. It registers a class served by ClassWindowProc and
 * creates the window; BuildChildren then adds the two list views, the status and tool bars,
 * banners, image buttons, menus and accelerators, taking pictures and strings from the language
 * library when it has them. OnCreated binds messages and menu or button commands to members, and
 * WindowProc decides which results still get default processing. Layout and OnPaint share splitX_;
 * closing_ marks teardown so late notifications are ignored, and each way out stops the worker's
 * batch first.
 */
#include "ui/mainframe/MainFrame.h"

#include "automation/ExcelIdentity.h"
#include "resources/resource.h"
#include "ui/framework/BalloonTip.h"
#include "ui/framework/ResourceModule.h"
#include "ui/mainframe/OperationDialogs.h"
#include "ui/options/LanguageLibrary.h"
#include "util/Paths.h"

#include <shellapi.h>

namespace {

// There is no sizing border. WS_CLIPCHILDREN keeps the frame's own painting, such as the separator
// lines, from drawing over its child controls.
constexpr DWORD kFrameStyle = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
constexpr int kBannerHeight = 32;
constexpr int kButtonSize = 24;
// The banner runs from top+2 to top+34, so the lists start just below it at top+35.
constexpr int kListTop = 35;
// Capacity in characters of the buffer each dropped path is copied into; DragQueryFileW cuts a
// longer path short.
constexpr std::size_t kDroppedPathLength = 2048;

// Extensions a dropped file must have; letter case counts, as in a folder
// scan.
bool IsDroppableFile(const std::wstring& path) {
    // Only the last dot counts, even inside a folder name: C:\my.dir\file gives .dir\file and is
    // refused, and Book.XLSX is refused for its case.
    const std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos) return false;
    const std::wstring extension = path.substr(dot);
    return extension == L".txt" || extension == L".xls" || extension == L".csv" || extension == L".xlsx";
}

void DrawVerticalLine(HDC dc, COLORREF colour, int x, int top, int bottom) {
    UniqueGdiObject pen(CreatePen(PS_SOLID, 1, colour));
    // The old object goes back into the DC before the pen is deleted at the end of scope, since a
    // pen still selected must not be deleted.
    HGDIOBJ previous = SelectObject(dc, pen.get());
    MoveToEx(dc, x, top, nullptr);
    LineTo(dc, x, bottom);
    SelectObject(dc, previous);
}

}  // namespace

CMainFrame::CMainFrame(bool probe) {
    if (probe) RunStartupProbe();
    document_.GetOptions() = CQuorvelOptions(StoredExcelVersion());
    operationDialogs_ = CreateOperationDialogs();
    operationList_.SetDialogs(operationDialogs_.get());
    // Edits in either view call MarkModified on this frame.
    fileList_.SetModifiedHandler([this] { MarkModified(); });
    operationList_.SetModifiedHandler([this] { MarkModified(); });
    // A run reads both lists on its own thread: they must not change under it.
    fileList_.SetLockTest([this] { return IsRunning(); });
    operationList_.SetLockTest([this] { return IsRunning(); });
}

CMainFrame::~CMainFrame() {
    // closing_ is set first so OnNotify drops notifications sent while the children are torn down.
    closing_ = true;
    if (worker_.IsRunning()) worker_.StopBatch(RunContext::kQuit);
    // The tool tip windows are destroyed here. The frame's own window goes later, in CWindow's
    // destructor, after CWindowImpl's destructor has cut it off from this object, so none of these
    // handlers runs then.
    for (HWND window : toolTips_)
        if (window) DestroyWindow(window);
    ReleaseLanguageLibrary();
}

bool CMainFrame::CreateMainWindow(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = CWindowImpl::ClassWindowProc;
    windowClass.hInstance = instance;
    // The icon always comes from the program's module, never from a language library.
    windowClass.hIcon = LoadIconW(GetProgramModule(), MAKEINTRESOURCEW(IDI_QUORVEL));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one is how a class brush names a system colour.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    // A second frame in the same process (the tests make several) finds the
    // class registered already.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    // The class name doubles as the first title until BuildChildren calls UpdateTitle. Create ends
    // in CWindowImpl::CreateEx, which binds the object and calls OnCreated before this returns.
    return Create(kClassName, kClassName, kFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT, kMinimumWidth, kMinimumHeight,
                  nullptr, nullptr, instance, nullptr);
}

void CMainFrame::OnCreated() {
    // Runs from CWindowImpl::CreateEx after binding. No key is added twice, so list order does not
    // decide which handler runs.
    AddMessageHandler(WM_NOTIFY, &CMainFrame::OnNotify);
    AddMessageHandler(WM_SIZE, &CMainFrame::OnSize);
    AddMessageHandler(WM_DESTROY, &CMainFrame::OnDestroy);
    AddMessageHandler(WM_DROPFILES, &CMainFrame::OnDropFiles);
    AddMessageHandler(WM_PAINT, &CMainFrame::OnPaint);
    AddMessageHandler(WM_CLOSE, &CMainFrame::OnClose);
    AddMessageHandler(WM_GETMINMAXINFO, &CMainFrame::OnGetMinMaxInfo);
    AddMessageHandler(kStatusMessage, &CMainFrame::OnStatusMessage);
    AddMessageHandler(kRunningMessage, &CMainFrame::OnRunningMessage);
    AddMessageHandler(kAbortedMessage, &CMainFrame::OnAbortedMessage);

    // Menu items and image buttons share handlers: an SS_NOTIFY static sends WM_COMMAND with its
    // control identifier, so IDC_BUTTON_ADD_FILES reaches OnAddFiles just as IDM_FILE_ADD does.
    AddCommandHandler(IDM_PROJECT_NEW, &CMainFrame::OnNew);
    AddCommandHandler(IDM_PROJECT_OPEN, &CMainFrame::OnOpen);
    AddCommandHandler(IDM_PROJECT_SAVE, &CMainFrame::OnSave);
    AddCommandHandler(IDM_PROJECT_SAVEAS, &CMainFrame::OnSaveAs);
    AddCommandHandler(IDM_PROJECT_OPTIONS, &CMainFrame::OnOptions);
    AddCommandHandler(IDM_PROJECT_EXIT, &CMainFrame::OnExit);
    AddCommandHandler(IDM_FILE_ADD, &CMainFrame::OnAddFiles);
    AddCommandHandler(IDC_BUTTON_ADD_FILES, &CMainFrame::OnAddFiles);
    AddCommandHandler(IDM_FILE_ADD_FOLDER, &CMainFrame::OnAddFolder);
    AddCommandHandler(IDM_FILE_REMOVE, &CMainFrame::OnRemoveFiles);
    AddCommandHandler(IDC_BUTTON_REMOVE_FILES, &CMainFrame::OnRemoveFiles);
    AddCommandHandler(IDM_FILE_CHECK, &CMainFrame::OnCheckFiles);
    AddCommandHandler(IDM_FILE_UNCHECK, &CMainFrame::OnCheckFiles);
    AddCommandHandler(IDM_OPERATION_ADD, &CMainFrame::OnAddOperation);
    AddCommandHandler(IDC_BUTTON_ADD_OPERATION, &CMainFrame::OnAddOperation);
    AddCommandHandler(IDM_OPERATION_EDIT, &CMainFrame::OnEditOperation);
    AddCommandHandler(IDM_OPERATION_REMOVE, &CMainFrame::OnRemoveOperations);
    AddCommandHandler(IDC_BUTTON_REMOVE_OPERATIONS, &CMainFrame::OnRemoveOperations);
    AddCommandHandler(IDM_DELETE_SELECTION, &CMainFrame::OnDeleteSelection);
    AddCommandHandler(IDM_TUTORIAL_ONLINE, &CMainFrame::OnHelpOnline);
    AddCommandHandler(IDM_HELP_ONLINE, &CMainFrame::OnHelpOnline);
    AddCommandHandler(IDM_HELP, &CMainFrame::OnHelp);
    AddCommandHandler(IDM_ABOUT, &CMainFrame::OnAbout);
    AddCommandHandler(IDM_FILE_IMPORTER, &CMainFrame::OnFileImporter);
    AddCommandHandler(IDM_FILE_EXPORTER, &CMainFrame::OnFileExporter);
    AddCommandHandler(IDM_VIEW_TOOLBAR, &CMainFrame::OnToggleBar);
    AddCommandHandler(IDM_VIEW_STATUSBAR, &CMainFrame::OnToggleBar);
    AddCommandHandler(IDM_VIEW_LANGUAGE, &CMainFrame::OnLanguage);
    AddCommandHandler(IDM_RUN, &CMainFrame::OnRun);
    AddCommandHandler(IDM_STOP, &CMainFrame::OnStop);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handlers run first. Only the two cases below skip DefWindowProcW; every other message gets
    // it whether handled or not, and its result is returned.
    const LRESULT answer = CWindowImpl::WindowProc(message, wParam, lParam);
    // A close the person cancelled must not reach the default processing,
    // which destroys the window.
    if (message == WM_CLOSE && answer != 0) return 0;
    // Any message numbered from kStatusMessage to kAbortedMessage is treated as the frame's own
    // and returns the handler's answer.
    if (message >= kStatusMessage && message <= kAbortedMessage) return answer;
    return DefWindowProcW(message, wParam, lParam);
}

void CMainFrame::BuildChildren() {
    // Must follow a successful CreateMainWindow; without a window it does nothing.
    if (!GetHandle()) return;
    UpdateTitle();
    fileList_.CreateFileList(this);
    operationList_.CreateOperationList(this);
    // Each bar is set up only when its control was created.
    if (statusBar_.CreateStatusBar(this)) statusBar_.SetupParts(GetResourceModule());
    if (toolBar_.CreateToolBar(this)) toolBar_.LoadButtons(GetResourceModule());
    CreateBannersAndButtons();
    LoadMenus();
    // Accelerators always come from the program's module.
    accelerators_ = LoadAcceleratorsW(GetProgramModule(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    // Lets the window receive WM_DROPFILES for OnDropFiles.
    DragAcceptFiles(GetHandle(), TRUE);
    // Layout comes last, since it reads the bars' sizes and moves the controls just made.
    Layout();
}

void CMainFrame::CreateBannersAndButtons() {
    HINSTANCE module = GetResourceModule();
    auto loadPicture = [&](UINT id, int size) {
        // FindResourceModule yields the language library when it holds the bitmap, else the
        // program's module, so the choice below ends on that same module.
        HINSTANCE holder = FindResourceModule(id, reinterpret_cast<LPCWSTR>(RT_BITMAP));
        // pictures_ keeps every loaded bitmap, while the controls and menu items only display it.
        // A size of 0 loads the banner at its natural size.
        pictures_.emplace_back(LoadImageW(holder == module ? module : GetProgramModule(), MAKEINTRESOURCEW(id),
                                          IMAGE_BITMAP, size, size, LR_DEFAULTCOLOR));
        return static_cast<HBITMAP>(pictures_.back().get());
    };
    HBITMAP banner = loadPicture(IDB_BANNER, 0);
    HBITMAP add = loadPicture(IDB_BUTTON_ADD, kButtonSize);
    HBITMAP remove = loadPicture(IDB_BUTTON_REMOVE, kButtonSize);
    // Every banner shows the same bitmap. They start with zero size and are placed by Layout.
    for (HWND& window : banners_) {
        window = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 0, 0, GetHandle(),
                                 nullptr, GetInstance(), nullptr);
        ::SendMessageW(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(banner));
    }
    // These arrays are indexed by the same loop as imageButtons_ and toolTips_, so all four must
    // share length and order.
    constexpr UINT kButtonIds[] = {IDC_BUTTON_ADD_FILES, IDC_BUTTON_REMOVE_FILES, IDC_BUTTON_ADD_OPERATION,
                                   IDC_BUTTON_REMOVE_OPERATIONS};
    constexpr UINT kTips[] = {IDS_TIP_ADD_FILES, IDS_TIP_REMOVE_FILES, IDS_TIP_ADD_OPERATION,
                              IDS_TIP_REMOVE_OPERATIONS};
    for (std::size_t index = 0; index < imageButtons_.size(); ++index) {
        // SS_NOTIFY makes the static send WM_COMMAND on a click, with the identifier passed in the
        // menu handle's place.
        HWND button = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_BITMAP, 0, 0,
                                      kButtonSize, kButtonSize, GetHandle(),
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kButtonIds[index])),
                                      GetInstance(), nullptr);
        ::SendMessageW(button, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(index % 2 == 0 ? add : remove));
        imageButtons_[index] = button;

        toolTips_[index] = CreateBalloonTip(GetHandle(), button, LoadResourceString(kTips[index]));
    }
}

void CMainFrame::LoadMenus() {
    // ReplaceMenu below destroys any menu the window had before attaching this one.
    HMENU menu = LoadResourceMenu(IDR_MAINFRAME);
    // Bitmaps by position: menu, item, picture.
    struct MenuPicture {
        int menu;
        int item;
        UINT picture;
    };
    // Positions count every item of a submenu, separators included, so a translated menu must keep
    // the same item order for each picture to land on its item.
    constexpr MenuPicture kPictures[] = {
        {0, 0, IDB_MENU_NEW},       {0, 1, IDB_MENU_OPEN},          {0, 2, IDB_MENU_SAVE},
        {0, 3, IDB_MENU_SAVEAS},    {0, 5, IDB_MENU_EXIT},          {1, 0, IDB_MENU_ADD_FILE},
        {1, 2, IDB_MENU_REMOVE},    {2, 0, IDB_MENU_ADD_OPERATION}, {2, 2, IDB_MENU_REMOVE},
        {2, 3, IDB_MENU_EDIT},      {4, 0, IDB_MENU_RUN},           {4, 1, IDB_MENU_STOP},
        {6, 0, IDB_MENU_HELP_ONLINE}, {6, 1, IDB_MENU_HELP},        {6, 2, IDB_MENU_TUTORIAL},
    };
    for (const MenuPicture& entry : kPictures) {
        HINSTANCE holder = FindResourceModule(entry.picture, reinterpret_cast<LPCWSTR>(RT_BITMAP));
        // Zero width, height and flags load each bitmap at its natural size. IDB_MENU_REMOVE is
        // loaded twice, once each for submenus 1 and 2.
        pictures_.emplace_back(LoadImageW(holder, MAKEINTRESOURCEW(entry.picture), IMAGE_BITMAP, 0, 0, 0));
        auto bitmap = static_cast<HBITMAP>(pictures_.back().get());
        // The same bitmap is shown checked and unchecked.
        SetMenuItemBitmaps(GetSubMenu(menu, entry.menu), static_cast<UINT>(entry.item), MF_BYPOSITION, bitmap, bitmap);
    }
    ReplaceMenu(menu);
    fileList_.LoadContextMenu(IDR_MENU_FILE_LIST);
    operationList_.LoadContextMenu(IDR_MENU_OPERATION_LIST);
    // Check marks and enabled states are set on the newly attached menu, which carries only its
    // resource defaults.
    UpdateViewChecks();
    SetRunCommandsState(IsRunning());
}

void CMainFrame::UpdateViewChecks() {
    HMENU menu = GetMenu();
    // Reads the bars' current visibility, so it must run after a bar is shown or hidden.
    CheckMenuItem(menu, IDM_VIEW_TOOLBAR, MF_BYCOMMAND | (toolBar_.IsWindowVisible() ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(menu, IDM_VIEW_STATUSBAR,
                  MF_BYCOMMAND | (statusBar_.IsWindowVisible() ? MF_CHECKED : MF_UNCHECKED));
}

bool CMainFrame::TranslateAccelerator(MSG& message) {
    // False, which leaves the message for normal dispatch, when no table was loaded or the window
    // does not exist yet.
    return accelerators_ && GetHandle() && ::TranslateAcceleratorW(GetHandle(), accelerators_, &message);
}

RECT CMainFrame::GetWorkArea() const {
    RECT area{};
    GetClientRect(&area);
    RECT bar{};
    // Visible bars are taken off the client rectangle. With a client height of 600, a 28-pixel
    // tool bar and a 22-pixel status bar, the area runs from 29 to 578, and the extra pixel leaves
    // a gap below the tool bar.
    if (toolBar_.IsWindowVisible() && toolBar_.GetWindowRect(&bar)) area.top += bar.bottom - bar.top + 1;
    if (statusBar_.IsWindowVisible() && statusBar_.GetWindowRect(&bar)) area.bottom -= bar.bottom - bar.top;
    return area;
}

int CMainFrame::OnSize(WPARAM wParam, LPARAM lParam) {
    // The status bar recomputes its parts and the tool bar is handed WM_SIZE to resize itself
    // before Layout measures both.
    if (statusBar_.GetHandle()) statusBar_.ResizeParts(wParam, lParam);
    if (toolBar_.GetHandle()) toolBar_.SendMessageW(WM_SIZE, wParam, lParam);
    Layout();
    return 0;
}

void CMainFrame::Layout() {
    const RECT area = GetWorkArea();
    // Both values are kept for later use; OnPaint draws its lines at splitX_.
    workBottom_ = area.bottom;
    // With an 800-wide area, splitX_ is 400. The file list spans 0 to 400, the operation list
    // starts at 402 with width 399, and the button pairs sit at 320 and 350 and at 720 and 750.
    splitX_ = (area.right - area.left) / 2;
    const int top = area.top;
    auto place = [](HWND window, int x, int y, int width, int height) {
        if (window) ::MoveWindow(window, x, y, width, height, TRUE);
    };
    place(banners_[0], area.left + 2, top + 2, splitX_ - 4, kBannerHeight);
    place(banners_[1], splitX_ + 4, top + 2, area.right - splitX_ - 4, kBannerHeight);
    const int buttonTop = top + 7;
    place(imageButtons_[0], splitX_ - 80, buttonTop, kButtonSize, kButtonSize);
    place(imageButtons_[1], splitX_ - 50, buttonTop, kButtonSize, kButtonSize);
    place(imageButtons_[2], area.right - 80, buttonTop, kButtonSize, kButtonSize);
    place(imageButtons_[3], area.right - 50, buttonTop, kButtonSize, kButtonSize);
    // The lists run from top+35 down to one pixel above the work area's bottom.
    const int listHeight = area.bottom - top - 36;
    place(fileList_.GetHandle(), area.left, top + kListTop, splitX_ - area.left, listHeight);
    place(operationList_.GetHandle(), splitX_ + 2, top + kListTop, area.right - splitX_ - 1, listHeight);
    // The whole client area is repainted so the separator lines follow the new split.
    InvalidateRect(GetHandle(), nullptr, TRUE);
}

int CMainFrame::OnPaint(WPARAM, LPARAM) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(GetHandle(), &paint);
    const RECT area = GetWorkArea();
    const int top = area.top;
    const int bottom = area.top + kListTop;
    // Four one-pixel lines fill only the banner band, from the work area's top to top+35, around
    // the split and at the left edge.
    DrawVerticalLine(dc, RGB(0xFF, 0xFF, 0xFF), splitX_ - 1, top, bottom);
    DrawVerticalLine(dc, RGB(0x80, 0x80, 0x80), splitX_ + 3, top, bottom);
    DrawVerticalLine(dc, RGB(0x80, 0x80, 0x80), area.left + 1, top, bottom);
    DrawVerticalLine(dc, RGB(0xC0, 0xC0, 0xC0), splitX_ + 2, top, bottom);
    EndPaint(GetHandle(), &paint);
    return 1;
}

int CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam) {
    // During teardown, notifications are dropped before any child view sees them.
    if (closing_) return 0;
    // Each list view is tried in turn, and the first that takes the notification ends the search.
    // The tool bar is offered it last, and its answer is not used.
    if (fileList_.OnNotify(wParam, lParam)) return 1;
    if (operationList_.OnNotify(wParam, lParam)) return 1;
    if (toolBar_.GetHandle()) toolBar_.OnNotify(wParam, lParam);
    return 0;
}

int CMainFrame::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    // Only the minimum tracking size is set, equal to the creation size, so the window cannot be
    // made smaller than it started.
    info->ptMinTrackSize = {kMinimumWidth, kMinimumHeight};
    return 1;
}

int CMainFrame::OnDropFiles(WPARAM wParam, LPARAM) {
    auto drop = reinterpret_cast<HDROP>(wParam);
    // While a batch runs the drop is refused, but DragFinish below still releases the drop handle
    // on every path.
    if (!RefuseWhileRunning()) {
        // Index 0xFFFFFFFF asks for the number of dropped files instead of a name.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        std::wstring path(kDroppedPathLength, L'\0');
        for (UINT index = 0; index < count; ++index) {
            // The buffer is reused; the returned length marks where this path ends, so text left
            // from a longer earlier path is cut off.
            const UINT length = DragQueryFileW(drop, index, path.data(), static_cast<UINT>(path.size()));
            const std::wstring dropped = path.substr(0, length);
            // Any path without an accepted extension is skipped without a message.
            if (!IsDroppableFile(dropped)) continue;
            std::wstring folder;
            std::wstring name;
            SplitPath(dropped, &folder, &name);
            fileList_.AddFile(name, folder);
        }
    }
    DragFinish(drop);
    return 1;
}

int CMainFrame::OnDestroy(WPARAM, LPARAM) {
    // Reached once the window is being destroyed, after default WM_CLOSE processing or OnExit.
    // PostQuitMessage then ends the message loop.
    closing_ = true;
    worker_.StopBatch(RunContext::kQuit);
    PostQuitMessage(0);
    return 1;
}

int CMainFrame::OnClose(WPARAM, LPARAM) {
    // A running batch stops first: the question then covers the statuses it
    // wrote.
    worker_.StopBatch(RunContext::kQuit);
    // Answering 0 lets WindowProc hand WM_CLOSE to DefWindowProcW, which destroys the window.
    // Answering 1 means the person kept the project, and the close is cancelled.
    return ConfirmDiscard() ? 0 : 1;
}

int CMainFrame::OnExit(WPARAM, LPARAM) {
    worker_.StopBatch(RunContext::kQuit);
    if (!ConfirmDiscard()) return 1;
    // The exit command does not pass through WM_CLOSE, so it destroys the window itself. closing_
    // is set first so notifications sent during destruction are dropped.
    closing_ = true;
    DestroyWindow(GetHandle());
    return 1;
}

// Base of every wrapper over an object of the spreadsheet application.
//
// A wrapper holds exactly one reference to its automation object, knows its
// parent wrapper (not owned) and owns the wrappers registered beneath it. The
// registry is keyed by each child's object reference, so that asking twice for
// the same object yields the same wrapper. Deleting a wrapper deletes its
// children first and takes it out of its parent's registry.
//
// The virtual operations keep this order; derived wrappers add their own
// after them.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class CVexApplication;

class CVexObject {
public:
    // Takes over the reference (no AddRef) through Attach, which registers the
    // new wrapper with its parent at once.
    CVexObject(CVexObject* parent, IDispatch* dispatch);
    virtual ~CVexObject();

    CVexObject(const CVexObject&) = delete;
    CVexObject& operator=(const CVexObject&) = delete;

    virtual CVexObject* GetParent() const;
    // The nearest application wrapper, walking up from this one; null if none.
    virtual CVexApplication* GetApplication();
    // The held reference; no new reference is added.
    virtual IDispatch* GetDispatch() const;
    virtual bool GetName(std::wstring& name);
    virtual bool SetName(const std::wstring& name);
    virtual bool IsValid() const;
    // Conversions between 8-bit text in the system ANSI code page and UTF-16.
    virtual std::wstring ToWide(std::string_view ansi) const;
    virtual std::string ToNarrow(std::wstring_view wide) const;

    // Property gets and puts on this wrapper's own object. A failed get leaves
    // its output as it was.
    virtual IDispatch* GetObjectProperty(const char* name);  // caller releases
    virtual bool GetStringProperty(const char* name, std::wstring& value);
    virtual bool GetDoubleProperty(const char* name, double& value);
    virtual bool GetFloatProperty(const char* name, float& value);
    virtual bool GetShortProperty(const char* name, int& value);
    virtual bool GetLongProperty(const char* name, long& value);
    virtual bool GetBoolProperty(const char* name, bool& value);
    virtual bool PutStringProperty(const char* name, const std::wstring& value);  // VT_BSTR
    virtual bool PutDoubleProperty(const char* name, double value);               // VT_R8
    virtual bool PutFloatProperty(const char* name, float value);                 // VT_R4
    virtual bool PutLongProperty(const char* name, long value);                   // VT_I4
    virtual bool PutIntProperty(const char* name, int value);                     // VT_INT
    virtual bool PutBoolProperty(const char* name, bool value);                   // VT_BOOL -1/0

    // user32 defines GetClassName as a macro; since this header includes
    // windows.h first, every user of the member sees the same expansion.
    virtual const wchar_t* GetClassName() const;

    // The wrapper registered for a reference, or null.
    virtual CVexObject* FindChild(IDispatch* dispatch) const;
    // Replaces the held reference with a new one (taken over on true; on false
    // it stays the caller's). False when it is the reference already held, or
    // when the parent has another wrapper registered for the current one.
    virtual bool Attach(IDispatch* dispatch);
    // Registers a valid child under its reference. A reference registered to
    // another wrapper stays with that one (false).
    virtual bool AddChild(CVexObject* child);
    // Unregisters a valid child; its key stays, now empty.
    virtual bool RemoveChild(CVexObject* child);
    // Deletes every registered child and empties the registry.
    virtual void DeleteChildren();

protected:
    // Names the automation class of the held object (a literal such as
    // "Range"), so that calls on it look each member's DISPID up once per
    // class of the wrapper's application rather than once per call
    // (DispatchClasses.h). A wrapper whose objects may be of more than one
    // class leaves it unnamed.
    void SetAutomationClass(const char* className);

private:
    static std::uintptr_t KeyOf(IDispatch* dispatch) { return reinterpret_cast<std::uintptr_t>(dispatch); }

    IDispatch* dispatch_ = nullptr;
    CVexObject* parent_ = nullptr;
    const char* automationClass_ = nullptr;
    std::map<std::uintptr_t, CVexObject*> children_;
};

// One reference to an automation object that a wrapper keeps beside its
// own (a collection it calls into), released when the holder goes. With a
// class name (and the scope it is named in, its application), calls on the
// object reuse the DISPIDs learnt for that class (DispatchClasses.h) while
// the reference is held.
#pragma once
#include "automation/DispatchClasses.h"

class CDispatchRef {
public:
    CDispatchRef() = default;
    // Takes over the reference.
    explicit CDispatchRef(IDispatch* object, const void* scope = nullptr, const char* className = nullptr) {
        Reset(object, scope, className);
    }
    ~CDispatchRef() { Reset(); }

    CDispatchRef(const CDispatchRef&) = delete;
    CDispatchRef& operator=(const CDispatchRef&) = delete;

    // Releases the held reference and takes over the new one.
    void Reset(IDispatch* object = nullptr, const void* scope = nullptr, const char* className = nullptr) {
        if (object_) {
            ForgetDispatchClass(object_);
            object_->Release();
        }
        object_ = object;
        if (object_ && className) NameDispatchClass(object_, scope, className);
    }

    IDispatch* Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    IDispatch* object_ = nullptr;
};

// One reference to an automation object that a wrapper keeps beside its
// own (a collection it calls into), released when the holder goes. With a
// class name, calls on the object reuse the DISPIDs learnt for that class
// (DispatchClasses.h) while the reference is held.
#pragma once
#include "automation/DispatchClasses.h"

#include <utility>

class CDispatchRef {
public:
    CDispatchRef() = default;
    // Takes over the reference.
    explicit CDispatchRef(IDispatch* object, const char* className = nullptr) { Reset(object, className); }
    ~CDispatchRef() { Reset(); }

    CDispatchRef(CDispatchRef&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), className_(other.className_) {}
    CDispatchRef& operator=(CDispatchRef&& other) noexcept {
        if (this != &other) {
            Reset();
            object_ = std::exchange(other.object_, nullptr);
            className_ = other.className_;
        }
        return *this;
    }
    CDispatchRef(const CDispatchRef&) = delete;
    CDispatchRef& operator=(const CDispatchRef&) = delete;

    // Releases the held reference and takes over the new one.
    void Reset(IDispatch* object = nullptr, const char* className = nullptr) {
        if (object_) {
            ForgetDispatchClass(object_);
            object_->Release();
        }
        object_ = object;
        className_ = className;
        if (object_ && className_) NameDispatchClass(object_, className_);
    }

    IDispatch* Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    IDispatch* object_ = nullptr;
    const char* className_ = nullptr;
};

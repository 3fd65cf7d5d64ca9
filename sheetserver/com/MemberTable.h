// The members of one automation class: a table that maps each name (matched
// without regard to case) to its DISPID and to the handlers for property
// get, property put and method call. Adding a member is one table entry:
//
//   static const MemberTable table{
//       Member(L"Visible").Get<&Application::GetVisible>().Put<&Application::PutVisible>(),
//       Member(L"Open").Call<&Workbooks::Open>(1, 15),
//       Member(L"Item").Get<&Workbooks::Item>(1).Id(DISPID_VALUE),
//   };
//
// A handler is a member function void F(Invocation&). Get<&F>(n) accepts
// exactly n positional arguments (none by default), Get<&F>(min, max) a
// range. A property put's value is not counted: it arrives through
// Invocation::NewValue().
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <optional>
#include <vector>

namespace sheetserver {

class DispatchObject;
class Invocation;

namespace detail {

template <class>
struct HandlerClass;
template <class T>
struct HandlerClass<void (T::*)(Invocation&)> { using type = T; };
template <class T>
struct HandlerClass<void (T::*)(Invocation&) const> { using type = T; };

template <auto Method>
void RunHandler(DispatchObject& self, Invocation& call) {
    using T = typename HandlerClass<decltype(Method)>::type;
    (static_cast<T&>(self).*Method)(call);
}

}  // namespace detail

struct Handler {
    void (*run)(DispatchObject& self, Invocation& call) = nullptr;
    UINT minArgs = 0;
    UINT maxArgs = 0;

    explicit operator bool() const { return run != nullptr; }
};

class Member {
public:
    explicit Member(const wchar_t* name) : name_(name) {}

    template <auto Method>
    Member Get(UINT argCount = 0) const { return With(&Member::get_, Bind<Method>(argCount, argCount)); }
    template <auto Method>
    Member Get(UINT minArgs, UINT maxArgs) const { return With(&Member::get_, Bind<Method>(minArgs, maxArgs)); }
    template <auto Method>
    Member Put(UINT argCount = 0) const { return With(&Member::put_, Bind<Method>(argCount, argCount)); }
    template <auto Method>
    Member Put(UINT minArgs, UINT maxArgs) const { return With(&Member::put_, Bind<Method>(minArgs, maxArgs)); }
    template <auto Method>
    Member Call(UINT argCount = 0) const { return With(&Member::call_, Bind<Method>(argCount, argCount)); }
    template <auto Method>
    Member Call(UINT minArgs, UINT maxArgs) const { return With(&Member::call_, Bind<Method>(minArgs, maxArgs)); }

    // A fixed DISPID, such as DISPID_VALUE for the default member. Members
    // without one are numbered by their place in the table.
    Member Id(DISPID id) const {
        Member copy = *this;
        copy.id_ = id;
        return copy;
    }

    const wchar_t* Name() const { return name_; }
    const Handler& GetHandler() const { return get_; }
    const Handler& PutHandler() const { return put_; }
    const Handler& CallHandler() const { return call_; }
    std::optional<DISPID> FixedId() const { return id_; }

private:
    template <auto Method>
    static Handler Bind(UINT minArgs, UINT maxArgs) {
        return {&detail::RunHandler<Method>, minArgs, maxArgs};
    }
    Member With(Handler Member::*slot, Handler handler) const {
        Member copy = *this;
        copy.*slot = handler;
        return copy;
    }

    const wchar_t* name_;
    Handler get_;
    Handler put_;
    Handler call_;
    std::optional<DISPID> id_;
};

class MemberTable {
public:
    MemberTable(std::initializer_list<Member> members);

    std::optional<DISPID> Find(const wchar_t* name) const;
    const Member* At(DISPID id) const;

private:
    std::vector<std::pair<DISPID, Member>> members_;
};

}  // namespace sheetserver

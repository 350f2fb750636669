/*
 * Manages Tcl reference counts behind a value type and converts between Tcl and C++ data. Each Obj
 * owns exactly one reference to a non-null object, taken on construction and dropped in the
 * destructor. Conversions that fail leave their message in the interpreter, from which the
 * TclError is raised.
 */
#include "tralvo/presentation/tk/obj.hpp"

#include "tralvo/presentation/tk/string_boundary.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"

namespace tralvo::presentation::tk {
namespace {

template <class Text>
Tcl_Obj* new_text_list(std::span<const Text> texts) {
    // The pointer array is only scratch space: Tcl_NewListObj copies the pointers and takes its
    // own reference to each element.
    detail::ObjPointers room(texts.size());
    Tcl_Obj** objv = room.data();
    for (std::size_t i = 0; i < texts.size(); ++i)
        objv[i] = to_tcl(texts[i]);
    return Tcl_NewListObj(static_cast<int>(texts.size()), objv);
}

}  // namespace

// Tcl creates objects with a count of zero, so this makes it one; for an object already in use it
// adds one more.
Obj::Obj(Tcl_Obj* fresh) noexcept : obj_(fresh) {
    Tcl_IncrRefCount(obj_);
}

Obj::Obj() : Obj(Tcl_NewObj()) {}

Obj::Obj(std::string_view text) : Obj(to_tcl(text)) {}

// The new list has a single reference, as appending requires: Tcl refuses to modify a shared
// object.
Obj::Obj(const List& list) : Obj(Tcl_NewListObj(0, nullptr)) {
    for (const Obj& item : list.items())
        Tcl_ListObjAppendElement(nullptr, obj_, item.get());
}

Obj Obj::from_int(std::int64_t value) {
    return Obj(Tcl_NewWideIntObj(value));
}
Obj Obj::from_double(double value) {
    return Obj(Tcl_NewDoubleObj(value));
}
Obj Obj::from_bool(bool value) {
    return Obj(Tcl_NewBooleanObj(value ? 1 : 0));
}

Obj Obj::borrow(Tcl_Obj* obj) noexcept {
    return Obj(obj);
}

Obj Obj::text_list(std::span<const std::string> texts) {
    return Obj(new_text_list(texts));
}

Obj Obj::text_list(std::span<const std::string_view> texts) {
    return Obj(new_text_list(texts));
}

Obj::Obj(const Obj& other) noexcept : obj_(other.obj_) {
    Tcl_IncrRefCount(obj_);
}

Obj::Obj(Obj&& other) noexcept : obj_(other.obj_) {
    // A moved-from Obj holds an empty string, never a null pointer.
    other.obj_ = Tcl_NewObj();
    Tcl_IncrRefCount(other.obj_);
}

Obj& Obj::operator=(const Obj& other) noexcept {
    // Incremented before the old value is dropped, so that self-assignment cannot free the object
    // it is about to keep.
    Tcl_IncrRefCount(other.obj_);
    Tcl_DecrRefCount(obj_);
    obj_ = other.obj_;
    return *this;
}

Obj& Obj::operator=(Obj&& other) noexcept {
    // The old value passes to the other Obj, which releases it when it is destroyed or reassigned;
    // no count changes.
    std::swap(obj_, other.obj_);
    return *this;
}

Obj::~Obj() {
    Tcl_DecrRefCount(obj_);
}

std::string Obj::str() const {
    return from_tcl(obj_);
}

std::int64_t Obj::to_int() const {
    Tcl_Interp* ip = detail::interp();
    Tcl_WideInt value = 0;
    if (Tcl_GetWideIntFromObj(ip, obj_, &value) != TCL_OK) detail::throw_result_error(ip);
    return value;
}

double Obj::to_double() const {
    Tcl_Interp* ip = detail::interp();
    double value = 0;
    if (Tcl_GetDoubleFromObj(ip, obj_, &value) != TCL_OK) detail::throw_result_error(ip);
    return value;
}

// Accepts Tcl's boolean words such as yes, off and true as well as numbers, where any nonzero
// value is true.
bool Obj::to_bool() const {
    Tcl_Interp* ip = detail::interp();
    int value = 0;
    if (Tcl_GetBooleanFromObj(ip, obj_, &value) != TCL_OK) detail::throw_result_error(ip);
    return value != 0;
}

std::vector<Obj> Obj::elements() const {
    Tcl_Interp* ip = detail::interp();
    int count = 0;
    Tcl_Obj** items = nullptr;
    // The array belongs to the list's internal representation and may vanish if the value is
    // converted to another type, so each element gets a reference of its own below.
    if (Tcl_ListObjGetElements(ip, obj_, &count, &items) != TCL_OK) detail::throw_result_error(ip);
    std::vector<Obj> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(borrow(items[i]));
    return out;
}

std::vector<std::string> Obj::strings() const {
    std::vector<std::string> out;
    for (const Obj& item : elements())
        out.push_back(item.str());
    return out;
}

}  // namespace tralvo::presentation::tk

#pragma once

// Obj: a reference-counted Tcl value. List: a Tcl list built from Objs.
//
// An Obj is made from text (converted at the string boundary), an integer, a
// double, a bool, a List, or anything with a `to_obj()` member (a Font, a Var,
// a Widget gives its path). Every call() word and list element is an Obj, so
// data is never spliced into script text.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Tcl_Obj;

namespace tralvo::presentation::tk {

class Obj;

template <class T>
concept ConvertibleToObj = requires(const T& value) {
    { value.to_obj() } -> std::same_as<Obj>;
};

class List;

class Obj {
  public:
    Obj();  // the empty string
    Obj(std::string_view text);
    Obj(const std::string& text) : Obj(std::string_view(text)) {}
    Obj(const char* text) : Obj(std::string_view(text)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Obj(T value)
        : Obj(from_int(static_cast<std::int64_t>(value))) {}
    template <std::floating_point T>
    Obj(T value) : Obj(from_double(static_cast<double>(value))) {}
    template <std::same_as<bool> T>
    Obj(T value) : Obj(from_bool(value)) {}
    Obj(const List& list);
    template <ConvertibleToObj T>
    Obj(const T& value) : Obj(value.to_obj()) {}

    Obj(const Obj& other) noexcept;
    Obj(Obj&& other) noexcept;
    Obj& operator=(const Obj& other) noexcept;
    Obj& operator=(Obj&& other) noexcept;
    ~Obj();

    // Takes a new reference to an object that Tcl handed out.
    static Obj borrow(Tcl_Obj* obj) noexcept;

    // A Tcl list of `texts`, each converted at the string boundary, made in
    // one go: one Tcl object per text and one for the list, where a List of
    // Objs costs several per element. For the rows of long tables.
    static Obj text_list(std::span<const std::string> texts);
    static Obj text_list(std::span<const std::string_view> texts);

    Tcl_Obj* get() const noexcept { return obj_; }

    // The text, as standard UTF-8.
    std::string str() const;
    // These throw TclError when the value does not have that form.
    std::int64_t to_int() const;
    double to_double() const;
    bool to_bool() const;
    std::vector<Obj> elements() const;
    std::vector<std::string> strings() const;  // the elements' texts

  private:
    static Obj from_int(std::int64_t value);
    static Obj from_double(double value);
    static Obj from_bool(bool value);
    explicit Obj(Tcl_Obj* fresh) noexcept;  // takes the first reference

    Tcl_Obj* obj_;
};

// A Tcl list. Nest with List{List{...}, ...}; but a list whose only element
// is a list must be written List{Obj(List{...})}: for List{List{...}} GCC
// builds the nested list while Clang copies the inner one.
class List {
  public:
    List() = default;
    List(std::initializer_list<Obj> items) : items_(items) {}
    explicit List(std::vector<Obj> items) : items_(std::move(items)) {}

    // A list with one element per item of `range`.
    template <class Range>
    static List of(const Range& range) {
        List list;
        for (const auto& item : range)
            list.push_back(Obj(item));
        return list;
    }

    void push_back(Obj item) { items_.push_back(std::move(item)); }
    const std::vector<Obj>& items() const noexcept { return items_; }
    std::size_t size() const noexcept { return items_.size(); }

  private:
    std::vector<Obj> items_;
};

}  // namespace tralvo::presentation::tk

// The one parse of outside JSON text, shared by every reader (the JSON mapper, asset
// bundles, preferences, the deployment configuration).
//
//   auto value = Tovra::json_parse::Parse<nlohmann::ordered_json>(text, 256);
//
// It answers what nlohmann-json's own parse answers for the same text (the same values, the
// same member order, a repeated key keeping its first place and its last value) and raises
// the same errors for the text it refuses (parse_error for syntax, out_of_range for a number
// beyond a double). Two differences, both for hostile input:
// - Arrays and objects nested deeper than maxLevels (the outermost one is level 1) raise
//   TooDeep while parsing, when the first level too many opens, before any value is built.
//   The library's parser keeps its nesting on the heap, but copying or reading a deep value
//   would recurse once per level.
// - Each value is built once and moved into its parent, never copied: an ordered object
//   grows by copying its members, so a long chain of objects would otherwise cost the
//   square of its depth.
#pragma once

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tovra::json_parse {

// The nesting limit of outside JSON unless a reader documents its own.
inline constexpr int kMaxLevels = 256;

// Nesting beyond the reader's limit, refused before anything was built.
class TooDeep : public std::runtime_error {
 public:
  explicit TooDeep(int maxLevels)
      : std::runtime_error("JSON text is nested deeper than " + std::to_string(maxLevels) + " levels"),
        maxLevels(maxLevels) {}
  const int maxLevels;
};

namespace detail {

// nlohmann's SAX interface: values are completed innermost first and moved upwards.
template <class J>
class Builder {
 public:
  using string_t = typename J::string_t;
  using object_t = typename J::object_t;

  Builder(J& root, int maxLevels) : root_(root), maxLevels_(maxLevels) {}

  // The most arrays and objects open at once so far.
  int Deepest() const { return deepest_; }

  bool null() { return Put(J(nullptr)); }
  bool boolean(bool value) { return Put(J(value)); }
  bool number_integer(typename J::number_integer_t value) { return Put(J(value)); }
  bool number_unsigned(typename J::number_unsigned_t value) { return Put(J(value)); }
  bool number_float(typename J::number_float_t value, const string_t&) { return Put(J(value)); }
  bool string(string_t& value) { return Put(J(std::move(value))); }
  bool binary(typename J::binary_t& value) { return Put(J(std::move(value))); }

  bool start_object(std::size_t) { return Open(J::value_t::object); }
  bool key(string_t& name) {
    // A map never moves its members, so its slot can be filled in place.
    if constexpr (kOrdered) members_.emplace_back(std::move(name), J());
    else open_.back().slot = &open_.back().value.template get_ref<object_t&>()[std::move(name)];
    return true;
  }
  bool end_object() {
    J value = std::move(open_.back().value);
    if constexpr (kOrdered) Assemble(value.template get_ref<object_t&>(), open_.back().firstMember);
    open_.pop_back();
    return Put(std::move(value));
  }
  bool start_array(std::size_t) { return Open(J::value_t::array); }
  bool end_array() {
    J value = std::move(open_.back().value);
    open_.pop_back();
    return Put(std::move(value));
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    throw error;
  }

 private:
  // The library's ordered object, a vector that copies its members as it grows.
  static constexpr bool kOrdered = requires { typename object_t::Container; };
  using Member = std::pair<string_t, J>;
  struct Frame {
    J value;                  // the array or map being filled, or the ordered object to assemble at its end
    std::size_t firstMember;  // an ordered object's members are members_ from here on
    J* slot = nullptr;        // a map's member that the next value fills
  };
  // Above this many members a repeated key is looked up by hash rather than by scanning.
  static constexpr std::size_t kScanMembers = 16;

  bool Open(typename J::value_t kind) {
    if (static_cast<int>(open_.size()) >= maxLevels_) throw TooDeep(maxLevels_);
    open_.push_back(Frame{J(kind), members_.size()});
    if (static_cast<int>(open_.size()) > deepest_) deepest_ = static_cast<int>(open_.size());
    return true;
  }

  bool Put(J&& value) {
    if (open_.empty()) root_ = std::move(value);
    else if (open_.back().value.is_array()) open_.back().value.push_back(std::move(value));
    else if constexpr (kOrdered) members_.back().second = std::move(value);
    else *open_.back().slot = std::move(value);
    return true;
  }

  // Moves the members from `first` on into the object, in text order; a repeated key keeps
  // its first place and takes the last value, as the library's parse does.
  void Assemble(object_t& object, std::size_t first) {
    const std::size_t count = members_.size() - first;
    // Room for every member first, so growing never copies one.
    typename object_t::Container& list = object;
    list.reserve(count);
    std::unordered_map<std::string_view, std::size_t> places;
    for (std::size_t i = first; i < members_.size(); ++i) {
      Member& member = members_[i];
      std::size_t place = list.size();
      if (count > kScanMembers) {
        if (auto found = places.find(member.first); found != places.end()) place = found->second;
      } else {
        for (std::size_t j = 0; j < list.size(); ++j)
          if (list[j].first == member.first) {
            place = j;
            break;
          }
      }
      if (place < list.size()) {
        list[place].second = std::move(member.second);
        continue;
      }
      list.emplace_back(std::move(member.first), std::move(member.second));
      // The reserved list never moves, so its keys can be looked up by view.
      if (count > kScanMembers) places.emplace(list.back().first, place);
    }
    members_.resize(first);
  }

  J& root_;
  const int maxLevels_;
  int deepest_ = 0;
  // Deques grow in small blocks: one large block would make the allocator sort every freed
  // small block of the previous parse on each parse.
  std::deque<Frame> open_;
  std::deque<Member> members_;  // the members of every open ordered object, innermost last
};

}  // namespace detail

// Parses the whole text (nothing but white space may follow the value) as described above.
// Raises TooDeep, nlohmann::json::parse_error or nlohmann::json::out_of_range.
// `deepest` answers the most levels the text nests (0 for a lone scalar).
template <class J>
J Parse(std::string_view text, int maxLevels, int& deepest) {
  J root;
  detail::Builder<J> builder(root, maxLevels);
  J::sax_parse(text.begin(), text.end(), &builder);
  deepest = builder.Deepest();
  return root;
}

template <class J>
J Parse(std::string_view text, int maxLevels) {
  int deepest = 0;
  return Parse<J>(text, maxLevels, deepest);
}

}  // namespace Tovra::json_parse

// How records become JSON documents and back: the mapper, and the mapping policy that the layer
// owning the records passes in.
//
// A record lists its stored members once, in the order its documents carry them, and may name
// its mapping:
//
//     struct GlobalEntity
//     {
//         std::int64_t Id = 1;
//         std::string FacebookID = "test_facebook_id";
//         std::int32_t CurrentLevel = 1;
//         std::map<std::string, std::monostate> DicGainThemeId;
//         DOCDB_RECORD(GlobalEntity, Id, FacebookID, CurrentLevel, DicGainThemeId)
//         DOCDB_MAPPING(GameMapping)
//     };
//
// The first macro argument is the bare class name; it is also the record's collection name.
// The document id is the member `Id`, or the member named by DOCDB_RECORD_ID(member) placed in
// the class as well; it must be an integer or a text and must be listed.
//
// What the mapping decides (a class with the two members of PlainMapping, which a record that
// names none gets; the record's mapping writes its whole document, nested records included):
// - How a text is written: `Mapping::WriteText(text)` gives its JSON value, which may be null. The
//   id is never passed to it: a text id is always written as it is.
// - Whether a member whose value is null (an empty std::optional, a std::monostate, a text the
//   mapping made null) is written as null or left out (`Mapping::WriteNullMembers`). The id is
//   always written.
//
// What the mapper does under every mapping (stored files rely on each of these; there is no
// versioning):
// - Members are written under their own names, in list order. Members not listed are not stored.
// - Reading: a member that the document lacks or holds as null keeps the value the record's
//   constructor gave it; a member of the wrong JSON type, or an integer out of the member's
//   range, is treated the same way. Every other member replaces the default.
// - Integers keep their width (32-bit and 64-bit members are JSON integers), floating-point
//   numbers are stored as doubles, booleans as booleans, enumerations as their integer values.
// - std::vector and std::set become arrays; an element that is null (a text the mapping made
//   null) is written as null and reads back as the element type's default (an empty text).
// - std::map and std::unordered_map keyed by text become sub-documents whose member names are
//   the keys (written as they are); an integer key is written as its decimal text. Entries whose
//   value is null are written too: a map to std::monostate is a set of texts ({"1": null}).
// - Nested records become sub-documents. std::optional<T> is T or null.
// - DocDb::Document members are stored as given.
#pragma once

#include "docdb/Document.h"
#include "docdb/Id.h"

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace DocDb
{

// One stored member: its document name and its pointer.
template <class C, class M> struct Member
{
    std::string_view Name;
    M C::*Pointer;
};

template <class C, class M> constexpr Member<C, M> MakeMember(std::string_view name, M C::*pointer)
{
    return Member<C, M>{name, pointer};
}

// A type that declared its members with DOCDB_RECORD.
template <class T>
concept Record = std::default_initializable<T> && requires
{
    T::DocMembers();
    T::DocName;
};

// A mapping policy: how texts are written, and whether null members are.
template <class M>
concept Mapping = requires(const std::string& text)
{
    {
        M::WriteText(text)
        } -> std::convertible_to<Document>;
    {
        M::WriteNullMembers
        } -> std::convertible_to<bool>;
};

// The mapping of a record that names none: a text is written as it is, a null member is left out.
struct PlainMapping
{
    static Document WriteText(const std::string& text) { return Document(text); }
    static constexpr bool WriteNullMembers = false;
};

// The mapping of record type T.
template <class T> struct MappingOf
{
    using Type = PlainMapping;
};
template <class T>
requires requires
{
    typename T::DocMapping;
}
struct MappingOf<T>
{
    using Type = typename T::DocMapping;
    static_assert(Mapping<Type>, "a record's mapping needs WriteText and WriteNullMembers");
};

// Converts one member type. Only the specialisations below exist; a record member of any other
// type does not compile. Write<Policy> gives the JSON value (null for a null value) under the
// document's mapping; Read is given a non-null value and returns false, leaving `out` unchanged,
// when the value does not fit.
template <class T> struct Codec;

namespace Detail
{

template <class Policy, class T> Document WriteValue(const T& value)
{
    return Codec<T>::template Write<Policy>(value);
}

template <class T> bool ReadValue(const Document& json, T& out)
{
    return !json.is_null() && Codec<T>::Read(json, out);
}

template <class T> bool KeyFromText(const std::string& text, T& key)
{
    if constexpr (std::same_as<T, std::string>)
    {
        key = text;
        return true;
    }
    else
    {
        static_assert(std::integral<T> && !std::same_as<T, bool>, "map keys are texts or integers");
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, key);
        return ec == std::errc() && ptr == end;
    }
}

template <class T> std::string KeyToText(const T& key)
{
    if constexpr (std::same_as<T, std::string>)
    {
        return key;
    }
    else
    {
        static_assert(std::integral<T> && !std::same_as<T, bool>, "map keys are texts or integers");
        return std::to_string(key);
    }
}

template <class Map> struct MapCodec
{
    template <class Policy> static Document Write(const Map& map)
    {
        Document doc = Document::object();
        for (const auto& [key, value] : map)
        {
            doc[KeyToText(key)] = WriteValue<Policy>(value);
        }
        return doc;
    }
    static bool Read(const Document& json, Map& out)
    {
        if (!json.is_object())
        {
            return false;
        }
        Map result;
        for (const auto& [text, value] : json.items())
        {
            typename Map::key_type key{};
            if (!KeyFromText(text, key))
            {
                continue;
            }
            typename Map::mapped_type item{};
            ReadValue(value, item);
            result.emplace(std::move(key), std::move(item));
        }
        out = std::move(result);
        return true;
    }
};

template <class Container> struct ArrayCodec
{
    template <class Policy> static Document Write(const Container& items)
    {
        Document array = Document::array();
        for (const auto& item : items)
        {
            array.push_back(WriteValue<Policy>(item));
        }
        return array;
    }
    static bool Read(const Document& json, Container& out)
    {
        if (!json.is_array())
        {
            return false;
        }
        Container result;
        for (const auto& element : json)
        {
            typename Container::value_type item{};
            ReadValue(element, item);
            result.insert(result.end(), std::move(item));
        }
        out = std::move(result);
        return true;
    }
};

template <class Tuple, std::size_t... I>
consteval std::size_t FindMember(const Tuple& members, std::string_view name, std::index_sequence<I...>)
{
    std::size_t index = sizeof...(I);
    ((index == sizeof...(I) && std::get<I>(members).Name == name ? (index = I, 0) : 0), ...);
    return index;
}

} // namespace Detail

// The name of the record's id member: "Id" unless the record names another.
template <Record T> constexpr std::string_view IdName()
{
    if constexpr (requires { T::DocIdName; })
    {
        return T::DocIdName;
    }
    else
    {
        return "Id";
    }
}

// The id member's entry in the record's member list.
template <Record T> constexpr auto IdMember()
{
    constexpr auto members = T::DocMembers();
    constexpr std::size_t count = std::tuple_size_v<decltype(members)>;
    constexpr std::size_t index = Detail::FindMember(members, IdName<T>(), std::make_index_sequence<count>());
    static_assert(index < count, "the record's id member must be listed in DOCDB_RECORD");
    return std::get<index>(members);
}

// The id of `record`.
template <Record T> Id IdOf(const T& record)
{
    constexpr auto member = IdMember<T>();
    using M = std::remove_cvref_t<decltype(record.*(member.Pointer))>;
    static_assert((std::integral<M> && !std::same_as<M, bool>) || std::same_as<M, std::string>,
                  "a record id is an integer or a text");
    return Id(record.*(member.Pointer));
}

// Sets the id member of `record` to `id`: an integer id into an integer member, a text id into
// a text member, an integer id into a text member as its decimal text; a text id leaves an
// integer member unchanged.
template <Record T> void SetId(T& record, const Id& id)
{
    constexpr auto member = IdMember<T>();
    auto& field = record.*(member.Pointer);
    using M = std::remove_cvref_t<decltype(field)>;
    if constexpr (std::same_as<M, std::string>)
    {
        field = id.IsInteger() ? std::to_string(id.Integer()) : id.Text();
    }
    else if (id.IsInteger())
    {
        field = static_cast<M>(id.Integer());
    }
}

template <> struct Codec<bool>
{
    template <class Policy> static Document Write(bool value) { return Document(value); }
    static bool Read(const Document& json, bool& out)
    {
        if (!json.is_boolean())
        {
            return false;
        }
        out = json.get<bool>();
        return true;
    }
};

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct Codec<T>
{
    template <class Policy> static Document Write(T value)
    {
        if constexpr (std::is_signed_v<T>)
        {
            return Document(static_cast<std::int64_t>(value));
        }
        else
        {
            return Document(static_cast<std::uint64_t>(value));
        }
    }
    static bool Read(const Document& json, T& out)
    {
        if (json.is_number_unsigned())
        {
            const auto value = json.get<std::uint64_t>();
            if (!std::in_range<T>(value))
            {
                return false;
            }
            out = static_cast<T>(value);
            return true;
        }
        if (json.is_number_integer())
        {
            const auto value = json.get<std::int64_t>();
            if (!std::in_range<T>(value))
            {
                return false;
            }
            out = static_cast<T>(value);
            return true;
        }
        return false;
    }
};

template <std::floating_point T> struct Codec<T>
{
    template <class Policy> static Document Write(T value) { return Document(static_cast<double>(value)); }
    static bool Read(const Document& json, T& out)
    {
        if (!json.is_number())
        {
            return false;
        }
        out = static_cast<T>(json.get<double>());
        return true;
    }
};

template <class T>
requires std::is_enum_v<T>
struct Codec<T>
{
    using Underlying = std::underlying_type_t<T>;
    template <class Policy> static Document Write(T value)
    {
        return Codec<Underlying>::template Write<Policy>(static_cast<Underlying>(value));
    }
    static bool Read(const Document& json, T& out)
    {
        Underlying value{};
        if (!Codec<Underlying>::Read(json, value))
        {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
};

template <> struct Codec<std::string>
{
    template <class Policy> static Document Write(const std::string& value)
    {
        return Policy::WriteText(value);
    }
    static bool Read(const Document& json, std::string& out)
    {
        if (!json.is_string())
        {
            return false;
        }
        out = json.get<std::string>();
        return true;
    }
};

template <> struct Codec<std::monostate>
{
    template <class Policy> static Document Write(std::monostate) { return Document(nullptr); }
    static bool Read(const Document&, std::monostate&) { return true; }
};

template <> struct Codec<Document>
{
    template <class Policy> static Document Write(const Document& value) { return value; }
    static bool Read(const Document& json, Document& out)
    {
        out = json;
        return true;
    }
};

template <class T> struct Codec<std::optional<T>>
{
    template <class Policy> static Document Write(const std::optional<T>& value)
    {
        return value ? Codec<T>::template Write<Policy>(*value) : Document(nullptr);
    }
    static bool Read(const Document& json, std::optional<T>& out)
    {
        T value{};
        if (!Codec<T>::Read(json, value))
        {
            return false;
        }
        out = std::move(value);
        return true;
    }
};

template <class T, class A> struct Codec<std::vector<T, A>> : Detail::ArrayCodec<std::vector<T, A>>
{
};

template <class T, class C, class A> struct Codec<std::set<T, C, A>> : Detail::ArrayCodec<std::set<T, C, A>>
{
};

template <class K, class V, class C, class A>
struct Codec<std::map<K, V, C, A>> : Detail::MapCodec<std::map<K, V, C, A>>
{
};

template <class K, class V, class H, class E, class A>
struct Codec<std::unordered_map<K, V, H, E, A>> : Detail::MapCodec<std::unordered_map<K, V, H, E, A>>
{
};

template <Record T> struct Codec<T>
{
    // A nested record is written by the mapping of the document that holds it.
    template <class Policy> static Document Write(const T& record)
    {
        Document doc = Document::object();
        std::apply([&](const auto&... member) { (WriteMember<Policy>(doc, record, member), ...); },
                   T::DocMembers());
        return doc;
    }
    static bool Read(const Document& json, T& out)
    {
        if (!json.is_object())
        {
            return false;
        }
        std::apply([&](const auto&... member) { (ReadMember(json, out, member), ...); }, T::DocMembers());
        return true;
    }

private:
    template <class Policy, class M>
    static void WriteMember(Document& doc, const T& record, const Member<T, M>& member)
    {
        const M& value = record.*(member.Pointer);
        if (member.Name == IdName<T>())
        {
            if constexpr (std::same_as<M, std::string>)
            {
                doc[std::string(member.Name)] = value;
                return;
            }
        }
        Document json = Detail::WriteValue<Policy>(value);
        if (!json.is_null() || Policy::WriteNullMembers || member.Name == IdName<T>())
        {
            doc[std::string(member.Name)] = std::move(json);
        }
    }
    template <class M> static void ReadMember(const Document& json, T& record, const Member<T, M>& member)
    {
        const auto found = json.find(member.Name);
        if (found != json.end())
        {
            Detail::ReadValue(*found, record.*(member.Pointer));
        }
    }
};

// The document of `record` under the record's mapping.
template <Record T> Document ToDocument(const T& record)
{
    return Codec<T>::template Write<typename MappingOf<T>::Type>(record);
}

// Fills `record` from `doc`; members the document lacks keep their current values (pass a
// freshly constructed record to get the constructor defaults). False when `doc` is not an
// object; `record` is then unchanged.
template <Record T> bool FromDocument(const Document& doc, T& record)
{
    return Detail::ReadValue(doc, record);
}

} // namespace DocDb

// Declares the record's collection name (the bare class name) and its stored members, in
// order. Place it inside the class, after the members.
#define DOCDB_RECORD(Type, ...)                                                                              \
    static constexpr std::string_view DocName = #Type;                                                       \
    static constexpr auto DocMembers()                                                                       \
    {                                                                                                        \
        using DocSelf_ = Type;                                                                               \
        return std::make_tuple(DOCDB_FOR_EACH(DOCDB_MEMBER, __VA_ARGS__));                                   \
    }

// Names the record's id member when it is not `Id`. Place it inside the class.
#define DOCDB_RECORD_ID(member) static constexpr std::string_view DocIdName = #member;

// Names the record's mapping (see Mapping). Place it inside the class.
#define DOCDB_MAPPING(...) using DocMapping = __VA_ARGS__;

#define DOCDB_MEMBER(name) ::DocDb::MakeMember(#name, &DocSelf_::name)

// Applies a macro to each argument, comma-separated (up to 256 arguments).
#define DOCDB_PARENS ()
#define DOCDB_EXPAND(...) DOCDB_EXPAND3(DOCDB_EXPAND3(DOCDB_EXPAND3(DOCDB_EXPAND3(__VA_ARGS__))))
#define DOCDB_EXPAND3(...) DOCDB_EXPAND2(DOCDB_EXPAND2(DOCDB_EXPAND2(DOCDB_EXPAND2(__VA_ARGS__))))
#define DOCDB_EXPAND2(...) DOCDB_EXPAND1(DOCDB_EXPAND1(DOCDB_EXPAND1(DOCDB_EXPAND1(__VA_ARGS__))))
#define DOCDB_EXPAND1(...) __VA_ARGS__
#define DOCDB_FOR_EACH(macro, ...) __VA_OPT__(DOCDB_EXPAND(DOCDB_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define DOCDB_FOR_EACH_HELPER(macro, first, ...)                                                             \
    macro(first) __VA_OPT__(, DOCDB_FOR_EACH_AGAIN DOCDB_PARENS(macro, __VA_ARGS__))
#define DOCDB_FOR_EACH_AGAIN() DOCDB_FOR_EACH_HELPER

# Writes OUTPUT: a C++ file holding the curated theme lists (THEME_FILES, sorted) as one text.
set(text "")
foreach(file IN LISTS THEME_FILES)
    file(READ "${file}" content)
    string(APPEND text "${content}\n")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from data/themes/*.txt by contentlib/EmbedThemes.cmake; do not edit.\n"
"#include \"contentlib/ThemeCatalogue.h\"\n\n"
"namespace ContentLib\n{\n\n"
"std::string_view ThemeCatalogue::BuiltinText()\n{\n"
"    static constexpr const char* Text = R\"THEMES(${text})THEMES\";\n"
"    return Text;\n}\n\n"
"} // namespace ContentLib\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)

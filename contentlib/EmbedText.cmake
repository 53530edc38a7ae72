# Writes OUTPUT: a C++ file whose function CLASS::BuiltinText() (declared in HEADER) gives the
# text of FILES, in the order given, as one text. SOURCE names the files for the generated comment.
set(text "")
foreach(file IN LISTS FILES)
    file(READ "${file}" content)
    string(APPEND text "${content}\n")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${SOURCE} by contentlib/EmbedText.cmake; do not edit.\n"
"#include \"${HEADER}\"\n\n"
"namespace ContentLib\n{\n\n"
"std::string_view ${CLASS}::BuiltinText()\n{\n"
"    static constexpr const char* Text = R\"EMBEDDED(${text})EMBEDDED\";\n"
"    return Text;\n}\n\n"
"} // namespace ContentLib\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)

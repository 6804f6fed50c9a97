# cmake -DINPUT=FILE -DOUTPUT=SOURCE -DNAME=SYMBOL -P embedtext.cmake
# Writes a C++ source that defines `extern const char SYMBOL[]`, the text of FILE, so that the
# program carries the file and never reads it at run time.
file(READ "${INPUT}" text)
if(text MATCHES "\\)embedded\"")
    message(FATAL_ERROR "${INPUT} holds the string's closing delimiter")
endif()
file(WRITE "${OUTPUT}.part"
    "// Generated from ${INPUT} by embedtext.cmake.\n"
    "extern const char ${NAME}[];\n"
    "const char ${NAME}[] = R\"embedded(${text})embedded\";\n")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")

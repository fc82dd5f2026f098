/*
 * Runs mappingLines over a table of texts and compares the lines it keeps and its malformed flag.
 */
#include <gtest/gtest.h>

#include "app/MappingLines.h"

namespace {

// The id before the first comma has 32 hex digits; the bad cases below shorten it, spoil a digit
// or leave out the rest.
const std::string padMapping = "030000005e0400008e02000014010000,X360 Controller,a:b0,b:b1,";

} // namespace

TEST(MappingLinesTest, KeepsTheLinesOfMappingShapeAndTellsOfAnyOther) {
    struct Case {
        const char* name;
        std::string text;
        std::string mappings;
        bool malformed;
    };
    // Kept lines come out with a plain newline each, whatever ended them before. A bad line sets
    // the flag but does not cost the good lines around it.
    const Case cases[] = {
        {"empty", "", "", false},
        {"one mapping", padMapping, padMapping + "\n", false},
        {"CR LF, blank lines and a comment", "# pads\r\n\r\n" + padMapping + "\r\n  \n",
         padMapping + "\n", false},
        {"two mappings", padMapping + "\n" + padMapping, padMapping + "\n" + padMapping + "\n",
         false},
        {"a word", "nonsense", "", true},
        {"a GUID too short", "030000005e04,Pad,a:b0,", "", true},
        {"a GUID not in hex", "03000000ze0400008e02000014010000,Pad,a:b0,", "", true},
        {"a GUID alone", "030000005e0400008e02000014010000", "", true},
        {"a bad line among good ones", padMapping + "\nnonsense\n" + padMapping,
         padMapping + "\n" + padMapping + "\n", true},
    };
    for (const Case& c : cases) {
        const MappingLines lines = mappingLines(c.text);
        EXPECT_EQ(lines.mappings, c.mappings) << c.name;
        EXPECT_EQ(lines.malformed, c.malformed) << c.name;
    }
}

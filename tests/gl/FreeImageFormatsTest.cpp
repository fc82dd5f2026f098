// The game trusts FreeImage_GetFileType to name a picture's format by its FIF_* number, on
// every system: the Windows build's FreeImage, which leaves some codecs out, must number its
// formats as FreeImage.h does and recognise the ones it reads by their contents.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <string>

#include "support/TemporaryDirectory.h"

TEST(FreeImageFormatsTest, EveryNumberNamesItsUpstreamFormat) {
    struct Case {
        FREE_IMAGE_FORMAT format;
        const char* name;
    };
    // A codec left out of a build still holds its number; those after it keep theirs.
    const Case cases[] = {
        {FIF_BMP, "BMP"},     {FIF_ICO, "ICO"},     {FIF_JPEG, "JPEG"},     {FIF_PNG, "PNG"},
        {FIF_TARGA, "TARGA"}, {FIF_TIFF, "TIFF"},   {FIF_PSD, "PSD"},       {FIF_GIF, "GIF"},
        {FIF_FAXG3, "G3"},    {FIF_EXR, "EXR"},     {FIF_J2K, "J2K"},       {FIF_RAW, "RAW"},
        {FIF_WEBP, "WebP"},   {FIF_JXR, "JPEG-XR"}, {FIF_PPMRAW, "PPMRAW"}, {FIF_SGI, "SGI"},
        {FIF_PFM, "PFM"},     {FIF_PICT, "PICT"},
    };
    for (const Case& c : cases) {
        const char* name = FreeImage_GetFormatFromFIF(c.format);
        EXPECT_EQ(std::string(name ? name : "(none)"), c.name) << "FIF number " << c.format;
    }
}

TEST(FreeImageFormatsTest, WrittenPicturesAreRecognisedByTheirBytes) {
    const FREE_IMAGE_FORMAT formats[] = {FIF_BMP, FIF_PNG, FIF_JPEG, FIF_TARGA};
    const TemporaryDirectory files;
    FIBITMAP* picture = FreeImage_Allocate(8, 8, 24);
    ASSERT_NE(picture, nullptr);
    for (const FREE_IMAGE_FORMAT format : formats) {
        // One name for all, so only the contents can tell them apart.
        const std::string path = files.pathOf("picture-" + std::to_string(format) + ".png");
        SCOPED_TRACE(FreeImage_GetFormatFromFIF(format));
        ASSERT_TRUE(FreeImage_Save(format, picture, path.c_str(), 0));
        EXPECT_EQ(FreeImage_GetFileType(path.c_str(), 0), format);
        FIBITMAP* loaded = FreeImage_Load(format, path.c_str(), 0);
        EXPECT_NE(loaded, nullptr) << "written, but not read back";
        FreeImage_Unload(loaded);
    }
    FreeImage_Unload(picture);
}

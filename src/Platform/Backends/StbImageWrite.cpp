// The one translation unit that holds stb_image_write's code; everyone else includes the header only.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

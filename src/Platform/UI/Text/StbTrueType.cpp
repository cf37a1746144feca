// The one translation unit that holds stb_truetype's code; everyone else includes the header only.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

# The game catches its start-up failures and FreeImage throws inside its loaders, so the web
# build catches C++ exceptions, which emcc leaves off unless asked. Included by the game's build
# and, as CMAKE_PROJECT_INCLUDE, by every library's (cmake/build-libraries.sh).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The web release (tools/build-web.sh): the game built with emcc to skewblox.js and
# skewblox.wasm, its res/ packed into skewblox.data, and a page, index.html, that plays it, with
# the game's icons, a web app manifest, a service worker that keeps the release for offline play
# and LICENSE, as one folder in skewblox-<version>-web.zip. Nothing runs on the
# server: any static web server serves the folder.
set(SKEWBLOX_WEB_NAME skewblox-${PROJECT_VERSION}-web)
set(SKEWBLOX_WEB_ZIP ${PROJECT_BINARY_DIR}/${SKEWBLOX_WEB_NAME}.zip)
set(web ${PROJECT_BINARY_DIR}/packaging/web)
set(stage ${web}/stage/${SKEWBLOX_WEB_NAME})
file(MAKE_DIRECTORY ${web}/stage)

# res/ as the game reads it in a browser: the pictures as they are, the shaders in WebGL 2's
# dialect. The repository's res/ stays the desktop's.
file(GLOB shaders CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/*.vert ${PROJECT_SOURCE_DIR}/res/*.frag)
file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/*.png)
set(web_resources)
foreach(shader ${shaders})
  get_filename_component(name ${shader} NAME)
  add_custom_command(OUTPUT ${web}/res/${name}
    COMMAND ${CMAKE_COMMAND} -DIN=${shader} -DOUT=${web}/res/${name}
            -P ${CMAKE_CURRENT_LIST_DIR}/WebGlsl.cmake
    DEPENDS ${shader} ${CMAKE_CURRENT_LIST_DIR}/WebGlsl.cmake
    COMMENT "Writing res/${name} for WebGL 2")
  list(APPEND web_resources ${web}/res/${name})
endforeach()
foreach(picture ${pictures})
  get_filename_component(name ${picture} NAME)
  add_custom_command(OUTPUT ${web}/res/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${picture} ${web}/res/${name}
    DEPENDS ${picture})
  list(APPEND web_resources ${web}/res/${name})
endforeach()
add_custom_target(skewblox_web_resources DEPENDS ${web_resources})
add_dependencies(skewblox skewblox_web_resources)

set_target_properties(skewblox PROPERTIES SUFFIX .js LINK_DEPENDS "${web_resources}")
# The files are packed one by one in name order: a whole folder would be packed in the order
# the file system lists it, which another file system changes.
list(SORT web_resources)
set(preloads)
foreach(resource ${web_resources})
  get_filename_component(name ${resource} NAME)
  list(APPEND preloads "SHELL:--preload-file ${resource}@res/${name}")
endforeach()
# Asyncify lets the frame loop wait for the browser's next frame where it stands
# (src/app/platform/web/FrameHandBack.cpp). Only the functions on the stack at that wait are
# instrumented (asyncify-only.txt): main, the loop and the hand-back. main reaches the loop through
# a call that may throw, which goes through JavaScript (an invoke_ import, which Asyncify counts as
# one that may wait) and the function table. emscripten is handed every name of the list, one a
# line; the link fails where no name of a line matches a function (check-asyncify-link.py), as
# one renamed or inlined would.
set(asyncify_only ${CMAKE_CURRENT_LIST_DIR}/asyncify-only.txt)
file(STRINGS ${asyncify_only} asyncify_lines REGEX "^[^#]")
set(asyncify_names "")
foreach(line ${asyncify_lines})
  string(REPLACE " or " "\n" names "${line}")
  string(APPEND asyncify_names "${names}\n")
endforeach()
# Rewritten only where it changed, so that the link runs again then and only then.
file(WRITE ${web}/asyncify-only.new "${asyncify_names}")
configure_file(${web}/asyncify-only.new ${web}/asyncify-only.txt COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${asyncify_only})
set_property(TARGET skewblox APPEND PROPERTY LINK_DEPENDS ${web}/asyncify-only.txt)
target_link_options(skewblox PRIVATE
  -sASYNCIFY
  -sASYNCIFY_ONLY=@${web}/asyncify-only.txt
  -sENVIRONMENT=web
  ${preloads})
set_target_properties(skewblox PROPERTIES CXX_LINKER_LAUNCHER
  "${Python3_EXECUTABLE};${CMAKE_CURRENT_LIST_DIR}/check-asyncify-link.py;${asyncify_only}")

set(SKEWBLOX_ICON skewblox.png)
# The icon an iPhone or iPad shows for the page added to its home screen.
set(SKEWBLOX_TOUCH_ICON icon-192.png)
set(SKEWBLOX_MANIFEST skewblox.webmanifest)
set(SKEWBLOX_SERVICE_WORKER skewblox-service-worker.js)
set(SKEWBLOX_THEME_COLOUR "#202020")
# The page's own icon, and the two an installed page is shown with.
set(icon_sizes 64 192 512)
set(icons)
foreach(size ${icon_sizes})
  list(APPEND icons ${web}/icon-${size}.png)
endforeach()
list(JOIN icon_sizes , icon_list)
add_custom_command(OUTPUT ${icons}
  COMMAND ${CMAKE_COMMAND} "-DATLAS=${SKEWBLOX_HOST_ATLAS}" -DSIZES=${icon_list} "-DFOLDER=${web}"
          -P ${PROJECT_SOURCE_DIR}/packaging/DrawIconPictures.cmake
  DEPENDS ${SKEWBLOX_HOST_ATLAS}
  COMMENT "Drawing the page's icons")
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html.in ${web}/index.html @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/skewblox.webmanifest.in ${web}/${SKEWBLOX_MANIFEST} @ONLY)

# What the service worker keeps: the whole release but its LICENSE.
set(cached_files ./ skewblox.js skewblox.wasm skewblox.data ${SKEWBLOX_ICON} ${SKEWBLOX_TOUCH_ICON}
    icon-512.png ${SKEWBLOX_MANIFEST})
list(JOIN cached_files , cached_list)

add_custom_command(OUTPUT ${SKEWBLOX_WEB_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:skewblox> $<TARGET_FILE_DIR:skewblox>/skewblox.wasm
          $<TARGET_FILE_DIR:skewblox>/skewblox.data ${web}/index.html ${web}/${SKEWBLOX_MANIFEST}
          ${web}/icon-192.png ${web}/icon-512.png ${PROJECT_SOURCE_DIR}/LICENSE ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy ${web}/icon-64.png ${stage}/${SKEWBLOX_ICON}
  COMMAND ${CMAKE_COMMAND} -DSCRIPT=${stage}/skewblox.js -DDATA=${stage}/skewblox.data
          -P ${CMAKE_CURRENT_LIST_DIR}/SteadyPackageId.cmake
  # After the package id, so that the worker's cache is named for the files as they are shipped.
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${stage} -DVERSION=${PROJECT_VERSION} -DFILES=${cached_list}
          -DIN=${CMAKE_CURRENT_LIST_DIR}/skewblox-service-worker.js.in
          -P ${CMAKE_CURRENT_LIST_DIR}/WriteServiceWorker.cmake
  COMMAND ${SKEWBLOX_DATED} ${Python3_EXECUTABLE} ${SKEWBLOX_PACK_ZIP} ${SKEWBLOX_WEB_ZIP} ${stage}
  DEPENDS skewblox ${web}/index.html ${web}/${SKEWBLOX_MANIFEST} ${icons}
          ${CMAKE_CURRENT_LIST_DIR}/skewblox-service-worker.js.in
          ${CMAKE_CURRENT_LIST_DIR}/WriteServiceWorker.cmake ${PROJECT_SOURCE_DIR}/LICENSE
          ${SKEWBLOX_PACK_ZIP} ${CMAKE_CURRENT_LIST_DIR}/SteadyPackageId.cmake
  COMMENT "Packing ${SKEWBLOX_WEB_NAME}.zip")
add_custom_target(web_release ALL DEPENDS ${SKEWBLOX_WEB_ZIP})

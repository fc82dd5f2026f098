# Draws the icon at each of SIZES (comma-separated) into FOLDER/icon-<size>.png with the atlas
# tool ATLAS.
string(REPLACE "," ";" SIZES "${SIZES}")
foreach(size ${SIZES})
  execute_process(COMMAND ${ATLAS} --icon ${size} ${FOLDER}/icon-${size}.png
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

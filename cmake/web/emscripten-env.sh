# shellcheck shell=bash
# Sourced by the web build's scripts. emscripten's own JavaScript needs acorn and the other
# modules Debian keeps in /usr/share/nodejs, where a node installed from elsewhere does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

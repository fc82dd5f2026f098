#pragma once

// Standard descriptors 0, 1 and 2 that the game was started without are opened on /dev/null;
// called first, before anything opens a file or a connection, which would otherwise take the
// lowest free descriptor and receive what the game prints (the X connection on descriptor 1
// would read the version line as a request and wait for ever). On Windows, standard output and
// error that were not redirected go to the console of the program that started the game, where
// there is one.
void reopenClosedStandardStreams();

// A reader of standard output or error that has gone away makes the writes fail quietly, so
// play goes on: the game prints only reports that nobody is then waiting for.
void ignoreLostReaders();

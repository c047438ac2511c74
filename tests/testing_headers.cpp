// Compiled only to make the precompiled testing headers that every test program reads.

# The fuzz targets of the settings, favourites and shared-memory readers: INI files, the
# folder streams and favourites files of the file iterator, and shared-memory list blocks.
qx_fuzz_target(IniFile QX8GeneralRuntimePack1)
qx_fuzz_target(Favourites QX8MyFileStuff QX8GeneralRuntimePack1)
qx_fuzz_target(SharedMemoryBlock QX8GeneralRuntimePack1)

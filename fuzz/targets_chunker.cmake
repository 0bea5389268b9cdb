# The fuzz targets of the file components: the file chunker's chunk sets.
qx_fuzz_target(ChunkHeader QX8MyFileStuff)

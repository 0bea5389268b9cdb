# The fuzz target of the painters' word chunks and line layout.
qx_fuzz_target(ChunkedText QX8GeneralRuntimePack1)

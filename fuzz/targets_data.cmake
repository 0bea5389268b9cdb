# The fuzz targets of the stored data formats: list files, streamable lists, headings,
# sections, plots, grids, formulas, fonts, readable-string codes and typed dates.
qx_fuzz_target(ListFile QX8GeneralRuntimePack3)

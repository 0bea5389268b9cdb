# The fuzz targets of rich text, the language list and the older record layouts.
qx_fuzz_target(RichText QX8RicheditPack)
qx_fuzz_target(LanguageList QX8GeneralRuntimePack3)
qx_fuzz_target(OldRecords QX8GeneralRuntimePack1)

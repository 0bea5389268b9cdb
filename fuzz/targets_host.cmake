# The fuzz targets of the example hosts' own readers of outside input.
qx_fuzz_target(HostUtf8Check qxconc_job ICU::uc)
qx_fuzz_target(HostCodePageSniff qxconc_job ICU::i18n)

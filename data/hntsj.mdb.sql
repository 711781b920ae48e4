-- Mix library (hntsj.mdb), master copy.
-- DEMO CONTENT: concrete mixes of family 26-  1 and of each other concrete
-- family table, the eight cement mortars of the printed mortar table
-- and the components of the whole-table mixes (with the row counts the mix
-- windows expect: hysj 7, lhsj 3, lqsj 3, gxsj 4, c60snsj 4, njjphb 7).

BEGIN;

-- Concrete family tables, one row per mix, key bh. Slot k is the pair of
-- columns 6+2k (code) and 7+2k (quantity per m3): slots 0..3 cement, stone,
-- sand, water, then the family's agents, then five admixtures (wjjbh/wjj)
-- and five additions (chlbh/chl). The slot columns carry the names the mix
-- windows use; lx and xg, read by name, close the row. Stored order matters:
-- a table lists its crushed-stone family first. Quantities typed as text are
-- stored as their number.
CREATE TABLE pt (
  bh TEXT,                                   -- 0: mix code
  hntmc TEXT,                                -- 1: mix name
  lj TEXT,                                   -- 2: maximum aggregate size, 2 chars
  qddj TEXT,                                 -- 3: strength grade (numbers are kept as their text)
  kdbh TEXT,                                 -- 4: frost grade; 0/empty/Null = none
  shb REAL DEFAULT 0,                        -- 5: water-cement ratio
  snbh TEXT,                                 -- 6: slot 0 code, cement
  sn REAL DEFAULT 0,                         -- 7: cement t
  shibh TEXT,                                -- 8: slot 1 code, stone
  shi REAL DEFAULT 0,                        -- 9: stone m3
  zcsbh TEXT,                                -- 10: slot 2 code, sand
  zcs REAL DEFAULT 0,                        -- 11: sand m3
  shuibh TEXT,                               -- 12: slot 3 code, water
  shui REAL DEFAULT 0,                       -- 13: water t
  wjjbh1 TEXT,                               -- 14: admixture 1 code
  wjj1 REAL DEFAULT 0,                       -- 15
  wjjbh2 TEXT,                               -- 16: admixture 2 code
  wjj2 REAL DEFAULT 0,                       -- 17
  wjjbh3 TEXT,                               -- 18: admixture 3 code
  wjj3 REAL DEFAULT 0,                       -- 19
  wjjbh4 TEXT,                               -- 20: admixture 4 code
  wjj4 REAL DEFAULT 0,                       -- 21
  wjjbh5 TEXT,                               -- 22: admixture 5 code
  wjj5 REAL DEFAULT 0,                       -- 23
  chlbh1 TEXT,                               -- 24: addition 1 code
  chl1 REAL DEFAULT 0,                       -- 25
  chlbh2 TEXT,                               -- 26: addition 2 code
  chl2 REAL DEFAULT 0,                       -- 27
  chlbh3 TEXT,                               -- 28: addition 3 code
  chl3 REAL DEFAULT 0,                       -- 29
  chlbh4 TEXT,                               -- 30: addition 4 code
  chl4 REAL DEFAULT 0,                       -- 31
  chlbh5 TEXT,                               -- 32: addition 5 code
  chl5 REAL DEFAULT 0,                       -- 33
  lx INTEGER DEFAULT 0,                      -- 1: self-compiled mix
  xg INTEGER DEFAULT 0                       -- 1: ratio changed in the library
);

CREATE INDEX pt_bh ON pt (bh);

CREATE TABLE kd (
  bh TEXT,                                   -- 0: mix code
  hntmc TEXT,                                -- 1: mix name
  lj TEXT,                                   -- 2: maximum aggregate size, 2 chars
  qddj TEXT,                                 -- 3: strength grade (numbers are kept as their text)
  kdbh TEXT,                                 -- 4: frost grade; 0/empty/Null = none
  shb REAL DEFAULT 0,                        -- 5: water-cement ratio
  snbh TEXT,                                 -- 6: slot 0 code, cement
  sn REAL DEFAULT 0,                         -- 7: cement t
  shibh TEXT,                                -- 8: slot 1 code, stone
  shi REAL DEFAULT 0,                        -- 9: stone m3
  zcsbh TEXT,                                -- 10: slot 2 code, sand
  zcs REAL DEFAULT 0,                        -- 11: sand m3
  shuibh TEXT,                               -- 12: slot 3 code, water
  shui REAL DEFAULT 0,                       -- 13: water t
  yqjbh TEXT,                                -- 14: code of the air-entraining agent
  yqj REAL DEFAULT 0,                        -- 15: air-entraining agent kg
  wjjbh1 TEXT,                               -- 16: admixture 1 code
  wjj1 REAL DEFAULT 0,                       -- 17
  wjjbh2 TEXT,                               -- 18: admixture 2 code
  wjj2 REAL DEFAULT 0,                       -- 19
  wjjbh3 TEXT,                               -- 20: admixture 3 code
  wjj3 REAL DEFAULT 0,                       -- 21
  wjjbh4 TEXT,                               -- 22: admixture 4 code
  wjj4 REAL DEFAULT 0,                       -- 23
  wjjbh5 TEXT,                               -- 24: admixture 5 code
  wjj5 REAL DEFAULT 0,                       -- 25
  chlbh1 TEXT,                               -- 26: addition 1 code
  chl1 REAL DEFAULT 0,                       -- 27
  chlbh2 TEXT,                               -- 28: addition 2 code
  chl2 REAL DEFAULT 0,                       -- 29
  chlbh3 TEXT,                               -- 30: addition 3 code
  chl3 REAL DEFAULT 0,                       -- 31
  chlbh4 TEXT,                               -- 32: addition 4 code
  chl4 REAL DEFAULT 0,                       -- 33
  chlbh5 TEXT,                               -- 34: addition 5 code
  chl5 REAL DEFAULT 0,                       -- 35
  lx INTEGER DEFAULT 0,                      -- 1: self-compiled mix
  xg INTEGER DEFAULT 0                       -- 1: ratio changed in the library
);

CREATE INDEX kd_bh ON kd (bh);

CREATE TABLE ptbshnt (
  bh TEXT,                                   -- 0: mix code
  hntmc TEXT,                                -- 1: mix name
  lj TEXT,                                   -- 2: maximum aggregate size, 2 chars
  qddj TEXT,                                 -- 3: strength grade (numbers are kept as their text)
  kdbh TEXT,                                 -- 4: frost grade; 0/empty/Null = none
  shb REAL DEFAULT 0,                        -- 5: water-cement ratio
  snbh TEXT,                                 -- 6: slot 0 code, cement
  sn REAL DEFAULT 0,                         -- 7: cement t
  shibh TEXT,                                -- 8: slot 1 code, stone
  shi REAL DEFAULT 0,                        -- 9: stone m3
  zcsbh TEXT,                                -- 10: slot 2 code, sand
  zcs REAL DEFAULT 0,                        -- 11: sand m3
  shuibh TEXT,                               -- 12: slot 3 code, water
  shui REAL DEFAULT 0,                       -- 13: water t
  nxbh TEXT,                                 -- 14: code of the naphthalene reducer
  nx REAL DEFAULT 0,                         -- 15: naphthalene reducer kg
  wjjbh1 TEXT,                               -- 16: admixture 1 code
  wjj1 REAL DEFAULT 0,                       -- 17
  wjjbh2 TEXT,                               -- 18: admixture 2 code
  wjj2 REAL DEFAULT 0,                       -- 19
  wjjbh3 TEXT,                               -- 20: admixture 3 code
  wjj3 REAL DEFAULT 0,                       -- 21
  wjjbh4 TEXT,                               -- 22: admixture 4 code
  wjj4 REAL DEFAULT 0,                       -- 23
  wjjbh5 TEXT,                               -- 24: admixture 5 code
  wjj5 REAL DEFAULT 0,                       -- 25
  chlbh1 TEXT,                               -- 26: addition 1 code
  chl1 REAL DEFAULT 0,                       -- 27
  chlbh2 TEXT,                               -- 28: addition 2 code
  chl2 REAL DEFAULT 0,                       -- 29
  chlbh3 TEXT,                               -- 30: addition 3 code
  chl3 REAL DEFAULT 0,                       -- 31
  chlbh4 TEXT,                               -- 32: addition 4 code
  chl4 REAL DEFAULT 0,                       -- 33
  chlbh5 TEXT,                               -- 34: addition 5 code
  chl5 REAL DEFAULT 0,                       -- 35
  lx INTEGER DEFAULT 0,                      -- 1: self-compiled mix
  xg INTEGER DEFAULT 0                       -- 1: ratio changed in the library
);

CREATE INDEX ptbshnt_bh ON ptbshnt (bh);

CREATE TABLE kdhnt (
  bh TEXT,                                   -- 0: mix code
  hntmc TEXT,                                -- 1: mix name
  lj TEXT,                                   -- 2: maximum aggregate size, 2 chars
  qddj TEXT,                                 -- 3: strength grade (numbers are kept as their text)
  kdbh TEXT,                                 -- 4: frost grade; 0/empty/Null = none
  shb REAL DEFAULT 0,                        -- 5: water-cement ratio
  snbh TEXT,                                 -- 6: slot 0 code, cement
  sn REAL DEFAULT 0,                         -- 7: cement t
  shibh TEXT,                                -- 8: slot 1 code, stone
  shi REAL DEFAULT 0,                        -- 9: stone m3
  zcsbh TEXT,                                -- 10: slot 2 code, sand
  zcs REAL DEFAULT 0,                        -- 11: sand m3
  shuibh TEXT,                               -- 12: slot 3 code, water
  shui REAL DEFAULT 0,                       -- 13: water t
  nxbh TEXT,                                 -- 14: code of the naphthalene reducer
  nx REAL DEFAULT 0,                         -- 15: naphthalene reducer kg
  yqjbh TEXT,                                -- 16: code of the air-entraining agent
  yqj REAL DEFAULT 0,                        -- 17: air-entraining agent kg
  wjjbh1 TEXT,                               -- 18: admixture 1 code
  wjj1 REAL DEFAULT 0,                       -- 19
  wjjbh2 TEXT,                               -- 20: admixture 2 code
  wjj2 REAL DEFAULT 0,                       -- 21
  wjjbh3 TEXT,                               -- 22: admixture 3 code
  wjj3 REAL DEFAULT 0,                       -- 23
  wjjbh4 TEXT,                               -- 24: admixture 4 code
  wjj4 REAL DEFAULT 0,                       -- 25
  wjjbh5 TEXT,                               -- 26: admixture 5 code
  wjj5 REAL DEFAULT 0,                       -- 27
  chlbh1 TEXT,                               -- 28: addition 1 code
  chl1 REAL DEFAULT 0,                       -- 29
  chlbh2 TEXT,                               -- 30: addition 2 code
  chl2 REAL DEFAULT 0,                       -- 31
  chlbh3 TEXT,                               -- 32: addition 3 code
  chl3 REAL DEFAULT 0,                       -- 33
  chlbh4 TEXT,                               -- 34: addition 4 code
  chl4 REAL DEFAULT 0,                       -- 35
  chlbh5 TEXT,                               -- 36: addition 5 code
  chl5 REAL DEFAULT 0,                       -- 37
  lx INTEGER DEFAULT 0,                      -- 1: self-compiled mix
  xg INTEGER DEFAULT 0                       -- 1: ratio changed in the library
);

CREATE INDEX kdhnt_bh ON kdhnt (bh);

CREATE TABLE sxhnt (
  bh TEXT,                                   -- 0: mix code
  hntmc TEXT,                                -- 1: mix name
  lj TEXT,                                   -- 2: maximum aggregate size, 2 chars
  qddj TEXT,                                 -- 3: strength grade (numbers are kept as their text)
  kdbh TEXT,                                 -- 4: frost grade; 0/empty/Null = none
  shb REAL DEFAULT 0,                        -- 5: water-cement ratio
  snbh TEXT,                                 -- 6: slot 0 code, cement
  sn REAL DEFAULT 0,                         -- 7: cement t
  shibh TEXT,                                -- 8: slot 1 code, stone
  shi REAL DEFAULT 0,                        -- 9: stone m3
  zcsbh TEXT,                                -- 10: slot 2 code, sand
  zcs REAL DEFAULT 0,                        -- 11: sand m3
  shuibh TEXT,                               -- 12: slot 3 code, water
  shui REAL DEFAULT 0,                       -- 13: water t
  nxbh TEXT,                                 -- 14: code of the naphthalene reducer
  nx REAL DEFAULT 0,                         -- 15: naphthalene reducer kg
  yqjbh TEXT,                                -- 16: code of the air-entraining agent
  yqj REAL DEFAULT 0,                        -- 17: air-entraining agent kg
  wjjbh1 TEXT,                               -- 18: admixture 1 code
  wjj1 REAL DEFAULT 0,                       -- 19
  wjjbh2 TEXT,                               -- 20: admixture 2 code
  wjj2 REAL DEFAULT 0,                       -- 21
  wjjbh3 TEXT,                               -- 22: admixture 3 code
  wjj3 REAL DEFAULT 0,                       -- 23
  wjjbh4 TEXT,                               -- 24: admixture 4 code
  wjj4 REAL DEFAULT 0,                       -- 25
  wjjbh5 TEXT,                               -- 26: admixture 5 code
  wjj5 REAL DEFAULT 0,                       -- 27
  chlbh1 TEXT,                               -- 28: addition 1 code
  chl1 REAL DEFAULT 0,                       -- 29
  chlbh2 TEXT,                               -- 30: addition 2 code
  chl2 REAL DEFAULT 0,                       -- 31
  chlbh3 TEXT,                               -- 32: addition 3 code
  chl3 REAL DEFAULT 0,                       -- 33
  chlbh4 TEXT,                               -- 34: addition 4 code
  chl4 REAL DEFAULT 0,                       -- 35
  chlbh5 TEXT,                               -- 36: addition 5 code
  chl5 REAL DEFAULT 0,                       -- 37
  lx INTEGER DEFAULT 0,                      -- 1: self-compiled mix
  xg INTEGER DEFAULT 0                       -- 1: ratio changed in the library
);

CREATE INDEX sxhnt_bh ON sxhnt (bh);

CREATE TABLE gjhnt (
  bh TEXT,                                   -- 0: mix code
  hntmc TEXT,                                -- 1: mix name
  lj TEXT,                                   -- 2: maximum aggregate size, 2 chars
  qddj TEXT,                                 -- 3: strength grade (numbers are kept as their text)
  kdbh TEXT,                                 -- 4: frost grade; 0/empty/Null = none
  shb REAL DEFAULT 0,                        -- 5: water-cement ratio
  snbh TEXT,                                 -- 6: slot 0 code, cement
  sn REAL DEFAULT 0,                         -- 7: cement t
  shibh TEXT,                                -- 8: slot 1 code, stone
  shi REAL DEFAULT 0,                        -- 9: stone m3
  zcsbh TEXT,                                -- 10: slot 2 code, sand
  zcs REAL DEFAULT 0,                        -- 11: sand m3
  shuibh TEXT,                               -- 12: slot 3 code, water
  shui REAL DEFAULT 0,                       -- 13: water t
  nxbh TEXT,                                 -- 14: code of the naphthalene reducer
  nx REAL DEFAULT 0,                         -- 15: naphthalene reducer kg
  wjjbh1 TEXT,                               -- 16: admixture 1 code
  wjj1 REAL DEFAULT 0,                       -- 17
  wjjbh2 TEXT,                               -- 18: admixture 2 code
  wjj2 REAL DEFAULT 0,                       -- 19
  wjjbh3 TEXT,                               -- 20: admixture 3 code
  wjj3 REAL DEFAULT 0,                       -- 21
  wjjbh4 TEXT,                               -- 22: admixture 4 code
  wjj4 REAL DEFAULT 0,                       -- 23
  wjjbh5 TEXT,                               -- 24: admixture 5 code
  wjj5 REAL DEFAULT 0,                       -- 25
  chlbh1 TEXT,                               -- 26: addition 1 code
  chl1 REAL DEFAULT 0,                       -- 27
  chlbh2 TEXT,                               -- 28: addition 2 code
  chl2 REAL DEFAULT 0,                       -- 29
  chlbh3 TEXT,                               -- 30: addition 3 code
  chl3 REAL DEFAULT 0,                       -- 31
  chlbh4 TEXT,                               -- 32: addition 4 code
  chl4 REAL DEFAULT 0,                       -- 33
  chlbh5 TEXT,                               -- 34: addition 5 code
  chl5 REAL DEFAULT 0,                       -- 35
  lx INTEGER DEFAULT 0,                      -- 1: self-compiled mix
  xg INTEGER DEFAULT 0                       -- 1: ratio changed in the library
);

CREATE INDEX gjhnt_bh ON gjhnt (bh);

CREATE TABLE pt2 (
  bh TEXT,                                   -- 0: mix code
  hntmc TEXT,                                -- 1: mix name
  lj TEXT,                                   -- 2: maximum aggregate size, 2 chars
  qddj TEXT,                                 -- 3: strength grade (numbers are kept as their text)
  kdbh TEXT,                                 -- 4: frost grade; 0/empty/Null = none
  shb REAL DEFAULT 0,                        -- 5: water-cement ratio
  snbh TEXT,                                 -- 6: slot 0 code, cement
  sn REAL DEFAULT 0,                         -- 7: cement t
  shibh TEXT,                                -- 8: slot 1 code, stone
  shi REAL DEFAULT 0,                        -- 9: stone m3
  zcsbh TEXT,                                -- 10: slot 2 code, sand
  zcs REAL DEFAULT 0,                        -- 11: sand m3
  shuibh TEXT,                               -- 12: slot 3 code, water
  shui REAL DEFAULT 0,                       -- 13: water t
  wjjbh1 TEXT,                               -- 14: admixture 1 code
  wjj1 REAL DEFAULT 0,                       -- 15
  wjjbh2 TEXT,                               -- 16: admixture 2 code
  wjj2 REAL DEFAULT 0,                       -- 17
  wjjbh3 TEXT,                               -- 18: admixture 3 code
  wjj3 REAL DEFAULT 0,                       -- 19
  wjjbh4 TEXT,                               -- 20: admixture 4 code
  wjj4 REAL DEFAULT 0,                       -- 21
  wjjbh5 TEXT,                               -- 22: admixture 5 code
  wjj5 REAL DEFAULT 0,                       -- 23
  chlbh1 TEXT,                               -- 24: addition 1 code
  chl1 REAL DEFAULT 0,                       -- 25
  chlbh2 TEXT,                               -- 26: addition 2 code
  chl2 REAL DEFAULT 0,                       -- 27
  chlbh3 TEXT,                               -- 28: addition 3 code
  chl3 REAL DEFAULT 0,                       -- 29
  chlbh4 TEXT,                               -- 30: addition 4 code
  chl4 REAL DEFAULT 0,                       -- 31
  chlbh5 TEXT,                               -- 32: addition 5 code
  chl5 REAL DEFAULT 0,                       -- 33
  lx INTEGER DEFAULT 0,                      -- 1: self-compiled mix
  xg INTEGER DEFAULT 0                       -- 1: ratio changed in the library
);

CREATE INDEX pt2_bh ON pt2 (bh);

CREATE TABLE kd2 (
  bh TEXT,                                   -- 0: mix code
  hntmc TEXT,                                -- 1: mix name
  lj TEXT,                                   -- 2: maximum aggregate size, 2 chars
  qddj TEXT,                                 -- 3: strength grade (numbers are kept as their text)
  kdbh TEXT,                                 -- 4: frost grade; 0/empty/Null = none
  shb REAL DEFAULT 0,                        -- 5: water-cement ratio
  snbh TEXT,                                 -- 6: slot 0 code, cement
  sn REAL DEFAULT 0,                         -- 7: cement t
  shibh TEXT,                                -- 8: slot 1 code, stone
  shi REAL DEFAULT 0,                        -- 9: stone m3
  zcsbh TEXT,                                -- 10: slot 2 code, sand
  zcs REAL DEFAULT 0,                        -- 11: sand m3
  shuibh TEXT,                               -- 12: slot 3 code, water
  shui REAL DEFAULT 0,                       -- 13: water t
  yqjbh TEXT,                                -- 14: code of the air-entraining agent
  yqj REAL DEFAULT 0,                        -- 15: air-entraining agent kg
  wjjbh1 TEXT,                               -- 16: admixture 1 code
  wjj1 REAL DEFAULT 0,                       -- 17
  wjjbh2 TEXT,                               -- 18: admixture 2 code
  wjj2 REAL DEFAULT 0,                       -- 19
  wjjbh3 TEXT,                               -- 20: admixture 3 code
  wjj3 REAL DEFAULT 0,                       -- 21
  wjjbh4 TEXT,                               -- 22: admixture 4 code
  wjj4 REAL DEFAULT 0,                       -- 23
  wjjbh5 TEXT,                               -- 24: admixture 5 code
  wjj5 REAL DEFAULT 0,                       -- 25
  chlbh1 TEXT,                               -- 26: addition 1 code
  chl1 REAL DEFAULT 0,                       -- 27
  chlbh2 TEXT,                               -- 28: addition 2 code
  chl2 REAL DEFAULT 0,                       -- 29
  chlbh3 TEXT,                               -- 30: addition 3 code
  chl3 REAL DEFAULT 0,                       -- 31
  chlbh4 TEXT,                               -- 32: addition 4 code
  chl4 REAL DEFAULT 0,                       -- 33
  chlbh5 TEXT,                               -- 34: addition 5 code
  chl5 REAL DEFAULT 0,                       -- 35
  lx INTEGER DEFAULT 0,                      -- 1: self-compiled mix
  xg INTEGER DEFAULT 0                       -- 1: ratio changed in the library
);

CREATE INDEX kd2_bh ON kd2 (bh);

CREATE TABLE ptbshnt2 (
  bh TEXT,                                   -- 0: mix code
  hntmc TEXT,                                -- 1: mix name
  lj TEXT,                                   -- 2: maximum aggregate size, 2 chars
  qddj TEXT,                                 -- 3: strength grade (numbers are kept as their text)
  kdbh TEXT,                                 -- 4: frost grade; 0/empty/Null = none
  shb REAL DEFAULT 0,                        -- 5: water-cement ratio
  snbh TEXT,                                 -- 6: slot 0 code, cement
  sn REAL DEFAULT 0,                         -- 7: cement t
  shibh TEXT,                                -- 8: slot 1 code, stone
  shi REAL DEFAULT 0,                        -- 9: stone m3
  zcsbh TEXT,                                -- 10: slot 2 code, sand
  zcs REAL DEFAULT 0,                        -- 11: sand m3
  shuibh TEXT,                               -- 12: slot 3 code, water
  shui REAL DEFAULT 0,                       -- 13: water t
  nxbh TEXT,                                 -- 14: code of the naphthalene reducer
  nx REAL DEFAULT 0,                         -- 15: naphthalene reducer kg
  wjjbh1 TEXT,                               -- 16: admixture 1 code
  wjj1 REAL DEFAULT 0,                       -- 17
  wjjbh2 TEXT,                               -- 18: admixture 2 code
  wjj2 REAL DEFAULT 0,                       -- 19
  wjjbh3 TEXT,                               -- 20: admixture 3 code
  wjj3 REAL DEFAULT 0,                       -- 21
  wjjbh4 TEXT,                               -- 22: admixture 4 code
  wjj4 REAL DEFAULT 0,                       -- 23
  wjjbh5 TEXT,                               -- 24: admixture 5 code
  wjj5 REAL DEFAULT 0,                       -- 25
  chlbh1 TEXT,                               -- 26: addition 1 code
  chl1 REAL DEFAULT 0,                       -- 27
  chlbh2 TEXT,                               -- 28: addition 2 code
  chl2 REAL DEFAULT 0,                       -- 29
  chlbh3 TEXT,                               -- 30: addition 3 code
  chl3 REAL DEFAULT 0,                       -- 31
  chlbh4 TEXT,                               -- 32: addition 4 code
  chl4 REAL DEFAULT 0,                       -- 33
  chlbh5 TEXT,                               -- 34: addition 5 code
  chl5 REAL DEFAULT 0,                       -- 35
  lx INTEGER DEFAULT 0,                      -- 1: self-compiled mix
  xg INTEGER DEFAULT 0                       -- 1: ratio changed in the library
);

CREATE INDEX ptbshnt2_bh ON ptbshnt2 (bh);

CREATE TABLE kdhnt2 (
  bh TEXT,                                   -- 0: mix code
  hntmc TEXT,                                -- 1: mix name
  lj TEXT,                                   -- 2: maximum aggregate size, 2 chars
  qddj TEXT,                                 -- 3: strength grade (numbers are kept as their text)
  kdbh TEXT,                                 -- 4: frost grade; 0/empty/Null = none
  shb REAL DEFAULT 0,                        -- 5: water-cement ratio
  snbh TEXT,                                 -- 6: slot 0 code, cement
  sn REAL DEFAULT 0,                         -- 7: cement t
  shibh TEXT,                                -- 8: slot 1 code, stone
  shi REAL DEFAULT 0,                        -- 9: stone m3
  zcsbh TEXT,                                -- 10: slot 2 code, sand
  zcs REAL DEFAULT 0,                        -- 11: sand m3
  shuibh TEXT,                               -- 12: slot 3 code, water
  shui REAL DEFAULT 0,                       -- 13: water t
  nxbh TEXT,                                 -- 14: code of the naphthalene reducer
  nx REAL DEFAULT 0,                         -- 15: naphthalene reducer kg
  yqjbh TEXT,                                -- 16: code of the air-entraining agent
  yqj REAL DEFAULT 0,                        -- 17: air-entraining agent kg
  wjjbh1 TEXT,                               -- 18: admixture 1 code
  wjj1 REAL DEFAULT 0,                       -- 19
  wjjbh2 TEXT,                               -- 20: admixture 2 code
  wjj2 REAL DEFAULT 0,                       -- 21
  wjjbh3 TEXT,                               -- 22: admixture 3 code
  wjj3 REAL DEFAULT 0,                       -- 23
  wjjbh4 TEXT,                               -- 24: admixture 4 code
  wjj4 REAL DEFAULT 0,                       -- 25
  wjjbh5 TEXT,                               -- 26: admixture 5 code
  wjj5 REAL DEFAULT 0,                       -- 27
  chlbh1 TEXT,                               -- 28: addition 1 code
  chl1 REAL DEFAULT 0,                       -- 29
  chlbh2 TEXT,                               -- 30: addition 2 code
  chl2 REAL DEFAULT 0,                       -- 31
  chlbh3 TEXT,                               -- 32: addition 3 code
  chl3 REAL DEFAULT 0,                       -- 33
  chlbh4 TEXT,                               -- 34: addition 4 code
  chl4 REAL DEFAULT 0,                       -- 35
  chlbh5 TEXT,                               -- 36: addition 5 code
  chl5 REAL DEFAULT 0,                       -- 37
  lx INTEGER DEFAULT 0,                      -- 1: self-compiled mix
  xg INTEGER DEFAULT 0                       -- 1: ratio changed in the library
);

CREATE INDEX kdhnt2_bh ON kdhnt2 (bh);

CREATE TABLE gjhnt2 (
  bh TEXT,                                   -- 0: mix code
  hntmc TEXT,                                -- 1: mix name
  lj TEXT,                                   -- 2: maximum aggregate size, 2 chars
  qddj TEXT,                                 -- 3: strength grade (numbers are kept as their text)
  kdbh TEXT,                                 -- 4: frost grade; 0/empty/Null = none
  shb REAL DEFAULT 0,                        -- 5: water-cement ratio
  snbh TEXT,                                 -- 6: slot 0 code, cement
  sn REAL DEFAULT 0,                         -- 7: cement t
  shibh TEXT,                                -- 8: slot 1 code, stone
  shi REAL DEFAULT 0,                        -- 9: stone m3
  zcsbh TEXT,                                -- 10: slot 2 code, sand
  zcs REAL DEFAULT 0,                        -- 11: sand m3
  shuibh TEXT,                               -- 12: slot 3 code, water
  shui REAL DEFAULT 0,                       -- 13: water t
  nxbh TEXT,                                 -- 14: code of the naphthalene reducer
  nx REAL DEFAULT 0,                         -- 15: naphthalene reducer kg
  wjjbh1 TEXT,                               -- 16: admixture 1 code
  wjj1 REAL DEFAULT 0,                       -- 17
  wjjbh2 TEXT,                               -- 18: admixture 2 code
  wjj2 REAL DEFAULT 0,                       -- 19
  wjjbh3 TEXT,                               -- 20: admixture 3 code
  wjj3 REAL DEFAULT 0,                       -- 21
  wjjbh4 TEXT,                               -- 22: admixture 4 code
  wjj4 REAL DEFAULT 0,                       -- 23
  wjjbh5 TEXT,                               -- 24: admixture 5 code
  wjj5 REAL DEFAULT 0,                       -- 25
  chlbh1 TEXT,                               -- 26: addition 1 code
  chl1 REAL DEFAULT 0,                       -- 27
  chlbh2 TEXT,                               -- 28: addition 2 code
  chl2 REAL DEFAULT 0,                       -- 29
  chlbh3 TEXT,                               -- 30: addition 3 code
  chl3 REAL DEFAULT 0,                       -- 31
  chlbh4 TEXT,                               -- 32: addition 4 code
  chl4 REAL DEFAULT 0,                       -- 33
  chlbh5 TEXT,                               -- 34: addition 5 code
  chl5 REAL DEFAULT 0,                       -- 35
  lx INTEGER DEFAULT 0,                      -- 1: self-compiled mix
  xg INTEGER DEFAULT 0                       -- 1: ratio changed in the library
);

CREATE INDEX gjhnt2_bh ON gjhnt2 (bh);

-- Cement mortars, one row per mortar, listed in table order.
CREATE TABLE snsj (
  bh TEXT,                                   -- 0: mortar code 26- 38-n
  snmc TEXT,                                 -- 1: name
  qd TEXT,                                   -- 2: grade text (not read by the expansion)
  sn REAL DEFAULT 0,                         -- 3: cement t
  sha REAL DEFAULT 0,                        -- 4: medium-coarse sand m3
  shui REAL DEFAULT 0                        -- 5: water
);

CREATE INDEX snsj_bh ON snsj (bh);

-- Whole-table mix 26- 39- 1 (环氧砂浆): one row per component, in stored order.
CREATE TABLE hysj (
  clbh TEXT,                                 -- 0: component code
  clmc TEXT,                                 -- 1: name (not read by the expansion)
  cldw TEXT,                                 -- 2: unit (not read by the expansion)
  sl REAL DEFAULT 0                          -- 3: quantity per unit of the mix
);

-- Whole-table mix 26- 40- 1 (硫磺砂浆): one row per component, in stored order.
CREATE TABLE lhsj (
  clbh TEXT,                                 -- 0: component code
  clmc TEXT,                                 -- 1: name (not read by the expansion)
  cldw TEXT,                                 -- 2: unit (not read by the expansion)
  sl REAL DEFAULT 0                          -- 3: quantity per unit of the mix
);

-- Whole-table mix 26- 41- 1 (沥青砂浆): one row per component, in stored order.
CREATE TABLE lqsj (
  clbh TEXT,                                 -- 0: component code
  clmc TEXT,                                 -- 1: name (not read by the expansion)
  cldw TEXT,                                 -- 2: unit (not read by the expansion)
  sl REAL DEFAULT 0                          -- 3: quantity per unit of the mix
);

-- Whole-table mix 26- 42- 1 (钢屑砂浆): one row per component, in stored order.
CREATE TABLE gxsj (
  clbh TEXT,                                 -- 0: component code
  clmc TEXT,                                 -- 1: name (not read by the expansion)
  cldw TEXT,                                 -- 2: unit (not read by the expansion)
  sl REAL DEFAULT 0                          -- 3: quantity per unit of the mix
);

-- Whole-table mix 26- 43- 2 (C60水泥灰浆（参）): one row per component, in stored order.
CREATE TABLE c60snsj (
  clbh TEXT,                                 -- 0: component code
  clmc TEXT,                                 -- 1: name (not read by the expansion)
  cldw TEXT,                                 -- 2: unit (not read by the expansion)
  sl REAL DEFAULT 0                          -- 3: quantity per unit of the mix
);

-- Whole-table mix 26-114- 1 (钻孔灌注桩泥浆): one row per component, in stored order.
CREATE TABLE njjphb (
  clbh TEXT,                                 -- 0: component code
  clmc TEXT,                                 -- 1: name (not read by the expansion)
  cldw TEXT,                                 -- 2: unit (not read by the expansion)
  sl REAL DEFAULT 0                          -- 3: quantity per unit of the mix
);

-- Record of changed mixes; hntbh first, the rest by name.
CREATE TABLE hntxgk (
  hntbh TEXT,                                -- 0: mix code
  shb REAL DEFAULT 0,                        -- ratio before the first change
  clyl REAL DEFAULT 0,                       -- cement before the first change, t
  clbh TEXT,                                 -- cement code
  tld TEXT,                                  -- slump of the latest change
  gl INTEGER DEFAULT 0,                      -- sand flag
  tldxg TEXT                                 -- * slump changed, or Null
);

CREATE INDEX hntbh ON hntxgk (hntbh);

-- The tables later layouts added (first states, codes given out).
.read schema/hntsjlater.sql

-- Concrete printout scratch, read by position in table order.
CREATE TABLE hntprt (
  hntmc TEXT,                                -- 0
  tld TEXT,                                  -- 1: slump (kept as text)
  shb REAL DEFAULT 0,                        -- 2
  gl TEXT,                                   -- 3
  snmc TEXT,                                 -- 4
  sn REAL DEFAULT 0,                         -- 5: cement kg
  shi REAL DEFAULT 0,                        -- 6
  sha REAL DEFAULT 0,                        -- 7
  shui REAL DEFAULT 0,                       -- 8
  yqj REAL DEFAULT 0,                        -- 9
  tldxg TEXT,                                -- 10
  nx REAL DEFAULT 0,                         -- 11
  shbxg TEXT,                                -- 12
  by1 TEXT,                                  -- 13: spare, never written or read
  a1 REAL DEFAULT 0,                         -- 14..23: slot quantities
  a2 REAL DEFAULT 0,
  a3 REAL DEFAULT 0,
  a4 REAL DEFAULT 0,
  a5 REAL DEFAULT 0,
  a6 REAL DEFAULT 0,
  a7 REAL DEFAULT 0,
  a8 REAL DEFAULT 0,
  a9 REAL DEFAULT 0,
  a10 REAL DEFAULT 0,
  b1 TEXT,                                   -- 24..33: slot names
  b2 TEXT,
  b3 TEXT,
  b4 TEXT,
  b5 TEXT,
  b6 TEXT,
  b7 TEXT,
  b8 TEXT,
  b9 TEXT,
  b10 TEXT
);

-- Demo concrete mixes of family 26-  1
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1- 1', '普通半干硬性碎石砼 C15', '40', '15', NULL, 0.65, ' 4-  1- 8', 0.236, ' 5- 49-30', 0.87, ' 5-  9- 5', 0.5, '24- 41- 1', 0.15, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1- 2', '普通半干硬性碎石砼 C20', '40', '20', NULL, 0.55, ' 4-  1- 8', 0.262, ' 5- 49-30', 0.86, ' 5-  9- 5', 0.47, '24- 41- 1', 0.15, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1- 3', '普通半干硬性碎石砼 C25', '40', '25', NULL, 0.5, ' 4-  1- 8', 0.3, ' 5- 49-30', 0.85, ' 5-  9- 5', 0.45, '24- 41- 1', 0.15, 0, 0);

-- One demo mix of each of the other family tables (the air-entraining
-- agent, naphthalene reducer and high-strength cement are demo codes of
-- the base-price libraries)
INSERT INTO kd (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, yqjbh, yqj) VALUES ('26-  3- 1', '抗冻半干硬性碎石砼 C25,F200', '40', '25', '200', 0.45, ' 4-  1- 8', 0.33, ' 5- 49-30', 0.84, ' 5-  9- 5', 0.45, '24- 41- 1', 0.15, '13-103- 1', 0.066);
INSERT INTO ptbshnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26-  5- 1', '普通泵送碎石砼 C30', '40', '30', NULL, 0.45, ' 4-  1- 8', 0.4, ' 5- 49-30', 0.78, ' 5-  9- 5', 0.52, '24- 41- 1', 0.18, '13- 97- 1', 3.2);
INSERT INTO kdhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26-  7- 1', '抗冻泵送碎石砼 C30,F250', '40', '30', '250', 0.42, ' 4-  1- 8', 0.42, ' 5- 49-30', 0.77, ' 5-  9- 5', 0.5, '24- 41- 1', 0.176, '13- 97- 1', 3.4, '13-103- 1', 0.08);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26-  9- 1', '水下灌注碎石砼 C25', '40', '25', NULL, 0.5, ' 4-  1- 8', 0.43, ' 5- 49-30', 0.74, ' 5-  9- 5', 0.55, '24- 41- 1', 0.2, '13- 97- 1', 3, '13-103- 1', 0.05);
INSERT INTO gjhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26- 11- 1', '高强砼（现浇） C50', '40', '50', NULL, 0.32, ' 4-  1- 9', 0.52, ' 5- 49-30', 0.76, ' 5-  9- 5', 0.42, '24- 41- 1', 0.165, '13- 97- 1', 5.2);
INSERT INTO pt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui) VALUES ('26- 12- 1', '普通半干硬性碎石砼（预制） C30', '40', '30', NULL, 0.45, ' 4-  1- 8', 0.35, ' 5- 49-30', 0.84, ' 5-  9- 5', 0.44, '24- 41- 1', 0.155);
INSERT INTO kd2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, yqjbh, yqj) VALUES ('26- 14- 1', '抗冻半干硬性碎石砼（预制） C30,F250', '40', '30', '250', 0.42, ' 4-  1- 8', 0.36, ' 5- 49-30', 0.83, ' 5-  9- 5', 0.44, '24- 41- 1', 0.15, '13-103- 1', 0.072);
INSERT INTO ptbshnt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26- 16- 1', '普通泵送碎石砼（预制） C35', '40', '35', NULL, 0.42, ' 4-  1- 8', 0.43, ' 5- 49-30', 0.77, ' 5-  9- 5', 0.5, '24- 41- 1', 0.18, '13- 97- 1', 3.4);
INSERT INTO kdhnt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26- 18- 1', '抗冻泵送碎石砼（预制） C35,F300', '40', '35', '300', 0.4, ' 4-  1- 8', 0.44, ' 5- 49-30', 0.76, ' 5-  9- 5', 0.49, '24- 41- 1', 0.176, '13- 97- 1', 3.6, '13-103- 1', 0.088);
INSERT INTO gjhnt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26- 20- 1', '高强砼（预制） C60', '40', '60', NULL, 0.3, ' 4-  1- 9', 0.55, ' 5- 49-30', 0.75, ' 5-  9- 5', 0.4, '24- 41- 1', 0.16, '13- 97- 1', 5.5);

-- A mix for every other grade the base-price libraries list in families
-- 26-  1..26- 20, so that each grade the concrete dialogs offer can be priced
-- from its components.
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1- 4', '普通半干硬性碎石砼 C30', '40', '30', NULL, 0.45, ' 4-  1- 8', 0.33, ' 5- 49-30', 0.825, ' 5-  9- 5', 0.47, '24- 41- 1', 0.15, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1- 5', '普通半干硬性碎石砼 C35', '40', '35', NULL, 0.42, ' 4-  1- 8', 0.36, ' 5- 49-30', 0.81, ' 5-  9- 5', 0.46, '24- 41- 1', 0.15, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1- 6', '普通半干硬性碎石砼 C40', '40', '40', NULL, 0.4, ' 4-  1- 8', 0.39, ' 5- 49-30', 0.795, ' 5-  9- 5', 0.45, '24- 41- 1', 0.15, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1- 7', '普通半干硬性碎石砼 C45', '40', '45', NULL, 0.37, ' 4-  1- 8', 0.42, ' 5- 49-30', 0.78, ' 5-  9- 5', 0.44, '24- 41- 1', 0.15, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1- 8', '普通半干硬性碎石砼 C50', '40', '50', NULL, 0.34, ' 4-  1- 8', 0.45, ' 5- 49-30', 0.765, ' 5-  9- 5', 0.43, '24- 41- 1', 0.15, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1- 9', '普通半干硬性碎石砼 C20', '40', '20', NULL, 0.55, ' 4-  1- 8', 0.262, ' 5- 49-30', 0.855, ' 5-  9- 5', 0.49, '24- 41- 1', 0.15, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1-10', '普通半干硬性碎石砼 C25', '40', '25', NULL, 0.5, ' 4-  1- 8', 0.3, ' 5- 49-30', 0.84, ' 5-  9- 5', 0.48, '24- 41- 1', 0.15, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1-11', '普通半干硬性碎石砼 C30', '40', '30', NULL, 0.45, ' 4-  1- 8', 0.33, ' 5- 49-30', 0.825, ' 5-  9- 5', 0.47, '24- 41- 1', 0.15, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1-12', '普通半干硬性碎石砼 C35', '40', '35', NULL, 0.42, ' 4-  1- 8', 0.36, ' 5- 49-30', 0.81, ' 5-  9- 5', 0.46, '24- 41- 1', 0.15, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1-13', '普通半干硬性碎石砼 C40', '40', '40', NULL, 0.4, ' 4-  1- 8', 0.39, ' 5- 49-30', 0.795, ' 5-  9- 5', 0.45, '24- 41- 1', 0.15, 0, 0);
INSERT INTO kd (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, yqjbh, yqj) VALUES ('26-  3- 2', '抗冻半干硬性碎石砼 C30,F250', '40', '30', '250', 0.45, ' 4-  1- 8', 0.33, ' 5- 49-30', 0.825, ' 5-  9- 5', 0.47, '24- 41- 1', 0.15, '13-103- 1', 0.066);
INSERT INTO kd (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, yqjbh, yqj) VALUES ('26-  3- 3', '抗冻半干硬性碎石砼 C35,F300', '40', '35', '300', 0.42, ' 4-  1- 8', 0.36, ' 5- 49-30', 0.81, ' 5-  9- 5', 0.46, '24- 41- 1', 0.15, '13-103- 1', 0.066);
INSERT INTO ptbshnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26-  5- 2', '普通泵送碎石砼 C35', '40', '35', NULL, 0.42, ' 4-  1- 8', 0.36, ' 5- 49-30', 0.81, ' 5-  9- 5', 0.46, '24- 41- 1', 0.18, '13- 97- 1', 4.0);
INSERT INTO ptbshnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26-  5- 3', '普通泵送碎石砼 C40', '40', '40', NULL, 0.4, ' 4-  1- 8', 0.39, ' 5- 49-30', 0.795, ' 5-  9- 5', 0.45, '24- 41- 1', 0.18, '13- 97- 1', 4.25);
INSERT INTO ptbshnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26-  5- 4', '普通泵送碎石砼 C20', '40', '20', NULL, 0.55, ' 4-  1- 8', 0.262, ' 5- 49-30', 0.855, ' 5-  9- 5', 0.49, '24- 41- 1', 0.18, '13- 97- 1', 3.25);
INSERT INTO ptbshnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26-  5- 5', '普通泵送碎石砼 C25', '40', '25', NULL, 0.5, ' 4-  1- 8', 0.3, ' 5- 49-30', 0.84, ' 5-  9- 5', 0.48, '24- 41- 1', 0.18, '13- 97- 1', 3.5);
INSERT INTO ptbshnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26-  5- 6', '普通泵送碎石砼 C45', '40', '45', NULL, 0.37, ' 4-  1- 8', 0.42, ' 5- 49-30', 0.78, ' 5-  9- 5', 0.44, '24- 41- 1', 0.18, '13- 97- 1', 4.5);
INSERT INTO ptbshnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26-  5- 7', '普通泵送碎石砼 C50', '40', '50', NULL, 0.34, ' 4-  1- 8', 0.45, ' 5- 49-30', 0.765, ' 5-  9- 5', 0.43, '24- 41- 1', 0.18, '13- 97- 1', 4.75);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26-  9- 2', '水下灌注碎石砼 C30', '40', '30', NULL, 0.45, ' 4-  1- 8', 0.33, ' 5- 49-30', 0.825, ' 5-  9- 5', 0.47, '24- 41- 1', 0.18, '13- 97- 1', 3.75, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26-  9- 3', '水下灌注碎石砼 C35', '40', '35', NULL, 0.42, ' 4-  1- 8', 0.36, ' 5- 49-30', 0.81, ' 5-  9- 5', 0.46, '24- 41- 1', 0.18, '13- 97- 1', 4.0, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26-  9- 4', '水下灌注碎石砼 C20', '40', '20', NULL, 0.55, ' 4-  1- 8', 0.262, ' 5- 49-30', 0.855, ' 5-  9- 5', 0.49, '24- 41- 1', 0.18, '13- 97- 1', 3.25, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26-  9- 5', '水下灌注碎石砼 C15', '40', '15', NULL, 0.65, ' 4-  1- 8', 0.236, ' 5- 49-30', 0.87, ' 5-  9- 5', 0.5, '24- 41- 1', 0.18, '13- 97- 1', 3.0, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26-  9- 6', '水下灌注碎石砼 C40', '40', '40', NULL, 0.4, ' 4-  1- 8', 0.39, ' 5- 49-30', 0.795, ' 5-  9- 5', 0.45, '24- 41- 1', 0.18, '13- 97- 1', 4.25, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26-  9- 7', '水下灌注碎石砼 C30', '40', '30', NULL, 0.45, ' 4-  1- 8', 0.33, ' 5- 49-30', 0.825, ' 5-  9- 5', 0.47, '24- 41- 1', 0.18, '13- 97- 1', 3.75, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26- 10- 1', '水下灌注卵石砼 C20', '40', '20', NULL, 0.55, ' 4-  1- 8', 0.262, ' 5- 49-30', 0.855, ' 5-  9- 5', 0.49, '24- 41- 1', 0.18, '13- 97- 1', 3.25, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26- 10- 2', '水下灌注卵石砼 C25', '40', '25', NULL, 0.5, ' 4-  1- 8', 0.3, ' 5- 49-30', 0.84, ' 5-  9- 5', 0.48, '24- 41- 1', 0.18, '13- 97- 1', 3.5, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26- 10- 3', '水下灌注卵石砼 C30', '40', '30', NULL, 0.45, ' 4-  1- 8', 0.33, ' 5- 49-30', 0.825, ' 5-  9- 5', 0.47, '24- 41- 1', 0.18, '13- 97- 1', 3.75, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26- 10- 4', '水下灌注卵石砼 C35', '40', '35', NULL, 0.42, ' 4-  1- 8', 0.36, ' 5- 49-30', 0.81, ' 5-  9- 5', 0.46, '24- 41- 1', 0.18, '13- 97- 1', 4.0, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26- 10- 5', '水下灌注卵石砼 C15', '40', '15', NULL, 0.65, ' 4-  1- 8', 0.236, ' 5- 49-30', 0.87, ' 5-  9- 5', 0.5, '24- 41- 1', 0.18, '13- 97- 1', 3.0, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26- 10- 6', '水下灌注卵石砼 C40', '40', '40', NULL, 0.4, ' 4-  1- 8', 0.39, ' 5- 49-30', 0.795, ' 5-  9- 5', 0.45, '24- 41- 1', 0.18, '13- 97- 1', 4.25, '13-103- 1', 0.05);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26- 10- 7', '水下灌注卵石砼 C30', '40', '30', NULL, 0.45, ' 4-  1- 8', 0.33, ' 5- 49-30', 0.825, ' 5-  9- 5', 0.47, '24- 41- 1', 0.18, '13- 97- 1', 3.75, '13-103- 1', 0.05);
INSERT INTO pt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui) VALUES ('26- 12- 2', '普通半干硬性碎石砼（预制） C35', '40', '35', NULL, 0.42, ' 4-  1- 8', 0.36, ' 5- 49-30', 0.81, ' 5-  9- 5', 0.46, '24- 41- 1', 0.15);
INSERT INTO pt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui) VALUES ('26- 12- 3', '普通半干硬性碎石砼（预制） C40', '40', '40', NULL, 0.4, ' 4-  1- 8', 0.39, ' 5- 49-30', 0.795, ' 5-  9- 5', 0.45, '24- 41- 1', 0.15);
INSERT INTO kd2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, yqjbh, yqj) VALUES ('26- 14- 2', '抗冻半干硬性碎石砼（预制） C35,F300', '40', '35', '300', 0.42, ' 4-  1- 8', 0.36, ' 5- 49-30', 0.81, ' 5-  9- 5', 0.46, '24- 41- 1', 0.15, '13-103- 1', 0.066);
INSERT INTO kd2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, yqjbh, yqj) VALUES ('26- 14- 3', '抗冻半干硬性碎石砼（预制） C40,F350', '40', '40', '350', 0.4, ' 4-  1- 8', 0.39, ' 5- 49-30', 0.795, ' 5-  9- 5', 0.45, '24- 41- 1', 0.15, '13-103- 1', 0.066);

-- The eight cement mortars of the printed mortar table (水泥砂浆 sheet), with
-- its codes, names, grades and quantities (cement in t where the sheet
-- prints kg).
-- 26- 38- 5 is never expanded: it has no row here and is priced by its own
-- base-price row.
INSERT INTO snsj (bh, snmc, qd, sn, sha, shui) VALUES ('26- 38- 3', 'M7.5砂浆', 'M7.5', 0.294, 1.24, 0.313);
INSERT INTO snsj (bh, snmc, qd, sn, sha, shui) VALUES ('26- 38- 4', 'M10砂浆', 'M10', 0.329, 1.22, 0.31);
INSERT INTO snsj (bh, snmc, qd, sn, sha, shui) VALUES ('26- 38- 6', 'M15砂浆', 'M15', 0.407, 1.17, 0.31);
INSERT INTO snsj (bh, snmc, qd, sn, sha, shui) VALUES ('26- 38- 7', 'M20砂浆', 'M20', 0.477, 1.14, 0.305);
INSERT INTO snsj (bh, snmc, qd, sn, sha, shui) VALUES ('26- 38- 8', 'M25砂浆', 'M25', 0.544, 1.10, 0.3);
INSERT INTO snsj (bh, snmc, qd, sn, sha, shui) VALUES ('26- 38- 9', 'M30砂浆', 'M30', 0.619, 1.05, 0.3);
INSERT INTO snsj (bh, snmc, qd, sn, sha, shui) VALUES ('26- 38-10', 'M35砂浆', 'M35', 0.694, 1.00, 0.3);
INSERT INTO snsj (bh, snmc, qd, sn, sha, shui) VALUES ('26- 38-11', 'M40砂浆', 'M40', 0.695, 0.99, 0.305);

INSERT INTO hysj (clbh, clmc, cldw, sl) VALUES ('13- 90- 1', 'E-44环氧树脂', 'kg', 625);
INSERT INTO hysj (clbh, clmc, cldw, sl) VALUES ('13- 91- 1', '邻苯二甲酸二丁酯', 'kg', 55);
INSERT INTO hysj (clbh, clmc, cldw, sl) VALUES ('13- 92- 1', '599号聚酰胺', 'kg', 94);
INSERT INTO hysj (clbh, clmc, cldw, sl) VALUES ('13- 93- 1', '丙酮', 'kg', 70);
INSERT INTO hysj (clbh, clmc, cldw, sl) VALUES ('13- 94- 1', '促进剂', 'kg', 19);
INSERT INTO hysj (clbh, clmc, cldw, sl) VALUES (' 4-  1- 8', '普通硅酸盐水泥', 't', 0.625);
INSERT INTO hysj (clbh, clmc, cldw, sl) VALUES (' 5-  9- 1', '中粗砂', 'm3', 1.56);

INSERT INTO lhsj (clbh, clmc, cldw, sl) VALUES ('13- 95- 1', '硫磺', 'kg', 1149);
INSERT INTO lhsj (clbh, clmc, cldw, sl) VALUES (' 4-  1- 8', '普通硅酸盐水泥', 't', 0.398);
INSERT INTO lhsj (clbh, clmc, cldw, sl) VALUES (' 5-  9- 1', '中粗砂', 'm3', 0.48);

INSERT INTO lqsj (clbh, clmc, cldw, sl) VALUES ('13- 96- 1', '石油沥青', 'kg', 244);
INSERT INTO lqsj (clbh, clmc, cldw, sl) VALUES (' 5- 60- 1', '滑石粉', 'kg', 468);
INSERT INTO lqsj (clbh, clmc, cldw, sl) VALUES (' 5-  9- 1', '中粗砂', 'm3', 1.07);

INSERT INTO gxsj (clbh, clmc, cldw, sl) VALUES (' 4-  1- 8', '普通硅酸盐水泥', 't', 1.099);
INSERT INTO gxsj (clbh, clmc, cldw, sl) VALUES (' 5-  9- 1', '中粗砂', 'm3', 0.24);
INSERT INTO gxsj (clbh, clmc, cldw, sl) VALUES (' 1- 90- 1', '金属屑', 'kg', 1660);
INSERT INTO gxsj (clbh, clmc, cldw, sl) VALUES ('24- 41- 1', '水', 't', 0.4);

INSERT INTO c60snsj (clbh, clmc, cldw, sl) VALUES (' 4-  1- 9', '普通硅酸盐水泥', 't', 1.35);
INSERT INTO c60snsj (clbh, clmc, cldw, sl) VALUES ('24- 41- 1', '水', 't', 0.45);
INSERT INTO c60snsj (clbh, clmc, cldw, sl) VALUES ('13- 97- 1', '减水剂', 'kg', 13.5);
INSERT INTO c60snsj (clbh, clmc, cldw, sl) VALUES ('13- 98- 1', '膨胀剂', 'kg', 40);

INSERT INTO njjphb (clbh, clmc, cldw, sl) VALUES (' 5- 70- 1', '膨润土', 'kg', 120);
INSERT INTO njjphb (clbh, clmc, cldw, sl) VALUES ('13- 99- 1', '纯碱', 'kg', 4);
INSERT INTO njjphb (clbh, clmc, cldw, sl) VALUES ('13-100- 1', '羧甲基纤维素', 'kg', 1);
INSERT INTO njjphb (clbh, clmc, cldw, sl) VALUES ('24- 41- 1', '水', 't', 0.95);
INSERT INTO njjphb (clbh, clmc, cldw, sl) VALUES ('13-101- 1', '聚丙烯酰胺', 'kg', 0.1);
INSERT INTO njjphb (clbh, clmc, cldw, sl) VALUES ('13-102- 1', '铁铬盐', 'kg', 2);
INSERT INTO njjphb (clbh, clmc, cldw, sl) VALUES (' 5- 71- 1', '重晶石粉', 'kg', 50);

-- A pebble mix in the second family of pt, and one self-compiled mix
-- (lx 1, "(补)" name, serial 20) in every family table, saved as the
-- creation window saves one: the family's agents with their codes (here at
-- quantity 0), admixture slots 1 and 2 filled (the second the supplementary
-- BC001 of bccl.mdb), no slot without a code before a filled one. Each has
-- its base-price rows, priced from its components.
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  2- 1', '普通半干硬性卵石砼 C20', '40', '20', NULL, 0.55, ' 4-  1- 9', 0.25, ' 5- 49-30', 0.88, ' 5-  9- 5', 0.45, '24- 41- 1', 0.14, 0, 0);
INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, wjjbh1, wjj1, wjjbh2, wjj2, lx, xg) VALUES ('26-  1-20', '(补)普通半干硬性碎石砼 C30', '40', '30', NULL, 0.5, ' 4-  1- 9', 0.35, ' 5- 49-30', 0.82, ' 5-  9- 5', 0.4, '24- 41- 1', 0.15, '13- 97- 1', 2.5, 'BC001', 0.8, 1, 0);
INSERT INTO kd (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, yqjbh, yqj, wjjbh1, wjj1, wjjbh2, wjj2, lx, xg) VALUES ('26-  3-20', '(补)抗冻半干硬性碎石砼 C30', '40', '30', NULL, 0.5, ' 4-  1- 9', 0.35, ' 5- 49-30', 0.82, ' 5-  9- 5', 0.4, '24- 41- 1', 0.15, '13- 50- 1', 0, '13- 97- 1', 2.5, 'BC001', 0.8, 1, 0);
INSERT INTO ptbshnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, wjjbh1, wjj1, wjjbh2, wjj2, lx, xg) VALUES ('26-  5-20', '(补)普通泵送碎石砼 C30', '40', '30', NULL, 0.5, ' 4-  1- 9', 0.35, ' 5- 49-30', 0.82, ' 5-  9- 5', 0.4, '24- 41- 1', 0.15, '13-107- 1', 0, '13- 97- 1', 2.5, 'BC001', 0.8, 1, 0);
INSERT INTO kdhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj, wjjbh1, wjj1, wjjbh2, wjj2, lx, xg) VALUES ('26-  7-20', '(补)抗冻泵送碎石砼 C30', '40', '30', NULL, 0.5, ' 4-  1- 9', 0.35, ' 5- 49-30', 0.82, ' 5-  9- 5', 0.4, '24- 41- 1', 0.15, '13-107- 1', 0, '13- 50- 1', 0, '13- 97- 1', 2.5, 'BC001', 0.8, 1, 0);
INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj, wjjbh1, wjj1, wjjbh2, wjj2, lx, xg) VALUES ('26-  9-20', '(补)水下灌注碎石砼 C30', '40', '30', NULL, 0.5, ' 4-  1- 9', 0.35, ' 5- 49-30', 0.82, ' 5-  9- 5', 0.4, '24- 41- 1', 0.15, '13-107- 1', 0, '13- 50- 1', 0, '13- 97- 1', 2.5, 'BC001', 0.8, 1, 0);
INSERT INTO gjhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, wjjbh1, wjj1, wjjbh2, wjj2, lx, xg) VALUES ('26- 11-20', '(补)高强砼（现浇） C30', '40', '30', NULL, 0.5, ' 4-  1- 9', 0.35, ' 5- 49-30', 0.82, ' 5-  9- 5', 0.4, '24- 41- 1', 0.15, '13-107- 1', 0, '13- 97- 1', 2.5, 'BC001', 0.8, 1, 0);
INSERT INTO pt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, wjjbh1, wjj1, wjjbh2, wjj2, lx, xg) VALUES ('26- 12-20', '(补)普通半干硬性碎石砼（预制） C30', '40', '30', NULL, 0.5, ' 4-  1- 9', 0.35, ' 5- 49-30', 0.82, ' 5-  9- 5', 0.4, '24- 41- 1', 0.15, '13- 97- 1', 2.5, 'BC001', 0.8, 1, 0);
INSERT INTO kd2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, yqjbh, yqj, wjjbh1, wjj1, wjjbh2, wjj2, lx, xg) VALUES ('26- 14-20', '(补)抗冻半干硬性碎石砼（预制） C30', '40', '30', NULL, 0.5, ' 4-  1- 9', 0.35, ' 5- 49-30', 0.82, ' 5-  9- 5', 0.4, '24- 41- 1', 0.15, '13- 50- 1', 0, '13- 97- 1', 2.5, 'BC001', 0.8, 1, 0);
INSERT INTO ptbshnt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, wjjbh1, wjj1, wjjbh2, wjj2, lx, xg) VALUES ('26- 16-20', '(补)普通泵送碎石砼（预制） C30', '40', '30', NULL, 0.5, ' 4-  1- 9', 0.35, ' 5- 49-30', 0.82, ' 5-  9- 5', 0.4, '24- 41- 1', 0.15, '13-107- 1', 0, '13- 97- 1', 2.5, 'BC001', 0.8, 1, 0);
INSERT INTO kdhnt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj, wjjbh1, wjj1, wjjbh2, wjj2, lx, xg) VALUES ('26- 18-20', '(补)抗冻泵送碎石砼（预制） C30', '40', '30', NULL, 0.5, ' 4-  1- 9', 0.35, ' 5- 49-30', 0.82, ' 5-  9- 5', 0.4, '24- 41- 1', 0.15, '13-107- 1', 0, '13- 50- 1', 0, '13- 97- 1', 2.5, 'BC001', 0.8, 1, 0);
INSERT INTO gjhnt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, wjjbh1, wjj1, wjjbh2, wjj2, lx, xg) VALUES ('26- 20-20', '(补)高强砼（预制） C30', '40', '30', NULL, 0.5, ' 4-  1- 9', 0.35, ' 5- 49-30', 0.82, ' 5-  9- 5', 0.4, '24- 41- 1', 0.15, '13-107- 1', 0, '13- 97- 1', 2.5, 'BC001', 0.8, 1, 0);

-- No family table holds a template row (a row coded with the bare family
-- prefix, which no project can use), so a new mix by family starts from
-- empty boxes. Besides: a self-compiled mix with a one-digit serial, a
-- fine-sand mix, a mix whose cement is outside the cement list.
INSERT INTO ptbshnt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, wjjbh1, wjj1, lx, xg) VALUES ('26- 16-5', '(补)普通泵送碎石砼 C40,粒径:40mm', '40', '40', NULL, 0.4, ' 4-  1- 9', 0.45, ' 5- 49-31', 0.76, ' 5-  9- 6', 0.49, '24- 41- 1', 0.18, '13-107- 1', 3.6, '13-109- 1', 2.8, 1, 0);
INSERT INTO pt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui) VALUES ('26- 12- 4', '普通半干硬性碎石砼（预制） C30', '40', '30', NULL, 0.45, ' 4-  1- 9', 0.371, ' 5- 49-31', 0.84, ' 5- 10- 1', 0.44, '24- 41- 1', 0.155);
INSERT INTO kd2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, yqjbh, yqj) VALUES ('26- 14- 4', '抗冻半干硬性碎石砼（预制） C25,F200', '40', '25', '200', 0.45, ' 4-  1- 4', 0.34, ' 5- 49-30', 0.83, ' 5-  9- 5', 0.45, '24- 41- 1', 0.15, '13- 50- 1', 0.07);

-- Changed mixes: 26-  1- 8 saved with the fine sand at 50 mm (its first
-- ratio 0.34 and cement 0.45 kept), and the row a deleted self-compiled mix
-- left.
UPDATE pt SET shb = 0.32, sn = 0.48, xg = 1 WHERE bh = '26-  1- 8';
INSERT INTO hntxgk (hntbh, shb, clyl, clbh, tld, gl, tldxg) VALUES ('26-  1- 8', 0.34, 0.45, ' 4-  1- 8', '50', 1, NULL);
INSERT INTO hntxgyz VALUES ('26-  1- 8', '普通半干硬性碎石砼 C50', ' 4-  1- 8=0.45; 5- 49-30=0.765; 5-  9- 5=0.43;24- 41- 1=0.15',
  '普通半干硬性碎石砼', 'C50', 198.0, '普通半干硬性碎石砼', 'C50', 207.9, '普通半干硬性碎石砼', 'C50', 217.8);

COMMIT;

-- The layout version (filelayout) the file and every copy of it carries: the
-- later tables above belong to version 1 (libraries/mixlayout).
PRAGMA user_version = 1;

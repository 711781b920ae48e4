-- Supplementary fee rule (qf_bc.mdb) for works classes 3 and 4. Rates in %.
-- DEMO CONTENT: a plausible invented rule; every numeric field is filled.

BEGIN;

-- Header of the supplementary fee rule, one row.
CREATE TABLE info (
  mc TEXT,                                   -- rule name (required)
  rg TEXT,                                   -- date of issue
  rg31 REAL DEFAULT 0,                       -- class 3 labour
  rg32 REAL DEFAULT 0,                       -- class 3 crew
  rg33 REAL DEFAULT 0,                       -- class 3 drivers
  rg41 REAL DEFAULT 0,                       -- class 4 labour
  rg42 REAL DEFAULT 0,                       -- class 4 crew
  rg43 REAL DEFAULT 0                        -- class 4 drivers
);

-- Tax rates % by class and place, one row.
CREATE TABLE sj (
  sj31 REAL DEFAULT 0,
  sj32 REAL DEFAULT 0,
  sj33 REAL DEFAULT 0,
  sj41 REAL DEFAULT 0,
  sj42 REAL DEFAULT 0,
  sj43 REAL DEFAULT 0
);

-- Profit rates %, one row.
CREATE TABLE jhlr (
  jhlr31 REAL DEFAULT 0,
  jhlr32 REAL DEFAULT 0,
  jhlr41 REAL DEFAULT 0,
  jhlr42 REAL DEFAULT 0
);

-- Flat rates % of class 3, one row of 88 fields; the order (category outer,
-- item inner) is part of the format.
CREATE TABLE "3l" (
  dyyfl1 REAL DEFAULT 0,                     -- position 0 = 8(n-1)+k
  clbyfl1 REAL DEFAULT 0,
  sgfzfl1 REAL DEFAULT 0,
  jtcfl1 REAL DEFAULT 0,
  lssshfl1 REAL DEFAULT 0,
  xcglfl1 REAL DEFAULT 0,
  qyglfl1 REAL DEFAULT 0,
  cwfl1 REAL DEFAULT 0,
  dyyfl2 REAL DEFAULT 0,
  clbyfl2 REAL DEFAULT 0,
  sgfzfl2 REAL DEFAULT 0,
  jtcfl2 REAL DEFAULT 0,
  lssshfl2 REAL DEFAULT 0,
  xcglfl2 REAL DEFAULT 0,
  qyglfl2 REAL DEFAULT 0,
  cwfl2 REAL DEFAULT 0,
  dyyfl3 REAL DEFAULT 0,
  clbyfl3 REAL DEFAULT 0,
  sgfzfl3 REAL DEFAULT 0,
  jtcfl3 REAL DEFAULT 0,
  lssshfl3 REAL DEFAULT 0,
  xcglfl3 REAL DEFAULT 0,
  qyglfl3 REAL DEFAULT 0,
  cwfl3 REAL DEFAULT 0,
  dyyfl4 REAL DEFAULT 0,
  clbyfl4 REAL DEFAULT 0,
  sgfzfl4 REAL DEFAULT 0,
  jtcfl4 REAL DEFAULT 0,
  lssshfl4 REAL DEFAULT 0,
  xcglfl4 REAL DEFAULT 0,
  qyglfl4 REAL DEFAULT 0,
  cwfl4 REAL DEFAULT 0,
  dyyfl5 REAL DEFAULT 0,
  clbyfl5 REAL DEFAULT 0,
  sgfzfl5 REAL DEFAULT 0,
  jtcfl5 REAL DEFAULT 0,
  lssshfl5 REAL DEFAULT 0,
  xcglfl5 REAL DEFAULT 0,
  qyglfl5 REAL DEFAULT 0,
  cwfl5 REAL DEFAULT 0,
  dyyfl6 REAL DEFAULT 0,
  clbyfl6 REAL DEFAULT 0,
  sgfzfl6 REAL DEFAULT 0,
  jtcfl6 REAL DEFAULT 0,
  lssshfl6 REAL DEFAULT 0,
  xcglfl6 REAL DEFAULT 0,
  qyglfl6 REAL DEFAULT 0,
  cwfl6 REAL DEFAULT 0,
  dyyfl7 REAL DEFAULT 0,
  clbyfl7 REAL DEFAULT 0,
  sgfzfl7 REAL DEFAULT 0,
  jtcfl7 REAL DEFAULT 0,
  lssshfl7 REAL DEFAULT 0,
  xcglfl7 REAL DEFAULT 0,
  qyglfl7 REAL DEFAULT 0,
  cwfl7 REAL DEFAULT 0,
  dyyfl8 REAL DEFAULT 0,
  clbyfl8 REAL DEFAULT 0,
  sgfzfl8 REAL DEFAULT 0,
  jtcfl8 REAL DEFAULT 0,
  lssshfl8 REAL DEFAULT 0,
  xcglfl8 REAL DEFAULT 0,
  qyglfl8 REAL DEFAULT 0,
  cwfl8 REAL DEFAULT 0,
  dyyfl9 REAL DEFAULT 0,
  clbyfl9 REAL DEFAULT 0,
  sgfzfl9 REAL DEFAULT 0,
  jtcfl9 REAL DEFAULT 0,
  lssshfl9 REAL DEFAULT 0,
  xcglfl9 REAL DEFAULT 0,
  qyglfl9 REAL DEFAULT 0,
  cwfl9 REAL DEFAULT 0,
  dyyfl10 REAL DEFAULT 0,
  clbyfl10 REAL DEFAULT 0,
  sgfzfl10 REAL DEFAULT 0,
  jtcfl10 REAL DEFAULT 0,
  lssshfl10 REAL DEFAULT 0,
  xcglfl10 REAL DEFAULT 0,
  qyglfl10 REAL DEFAULT 0,
  cwfl10 REAL DEFAULT 0,
  dyyfl11 REAL DEFAULT 0,
  clbyfl11 REAL DEFAULT 0,
  sgfzfl11 REAL DEFAULT 0,
  jtcfl11 REAL DEFAULT 0,
  lssshfl11 REAL DEFAULT 0,
  xcglfl11 REAL DEFAULT 0,
  qyglfl11 REAL DEFAULT 0,
  cwfl11 REAL DEFAULT 0
);

-- Flat rates % of class 4, one row of 88 fields; the order (category outer,
-- item inner) is part of the format.
CREATE TABLE "4l" (
  dyyfl1 REAL DEFAULT 0,                     -- position 0 = 8(n-1)+k
  clbyfl1 REAL DEFAULT 0,
  sgfzfl1 REAL DEFAULT 0,
  jtcfl1 REAL DEFAULT 0,
  lssshfl1 REAL DEFAULT 0,
  xcglfl1 REAL DEFAULT 0,
  qyglfl1 REAL DEFAULT 0,
  cwfl1 REAL DEFAULT 0,
  dyyfl2 REAL DEFAULT 0,
  clbyfl2 REAL DEFAULT 0,
  sgfzfl2 REAL DEFAULT 0,
  jtcfl2 REAL DEFAULT 0,
  lssshfl2 REAL DEFAULT 0,
  xcglfl2 REAL DEFAULT 0,
  qyglfl2 REAL DEFAULT 0,
  cwfl2 REAL DEFAULT 0,
  dyyfl3 REAL DEFAULT 0,
  clbyfl3 REAL DEFAULT 0,
  sgfzfl3 REAL DEFAULT 0,
  jtcfl3 REAL DEFAULT 0,
  lssshfl3 REAL DEFAULT 0,
  xcglfl3 REAL DEFAULT 0,
  qyglfl3 REAL DEFAULT 0,
  cwfl3 REAL DEFAULT 0,
  dyyfl4 REAL DEFAULT 0,
  clbyfl4 REAL DEFAULT 0,
  sgfzfl4 REAL DEFAULT 0,
  jtcfl4 REAL DEFAULT 0,
  lssshfl4 REAL DEFAULT 0,
  xcglfl4 REAL DEFAULT 0,
  qyglfl4 REAL DEFAULT 0,
  cwfl4 REAL DEFAULT 0,
  dyyfl5 REAL DEFAULT 0,
  clbyfl5 REAL DEFAULT 0,
  sgfzfl5 REAL DEFAULT 0,
  jtcfl5 REAL DEFAULT 0,
  lssshfl5 REAL DEFAULT 0,
  xcglfl5 REAL DEFAULT 0,
  qyglfl5 REAL DEFAULT 0,
  cwfl5 REAL DEFAULT 0,
  dyyfl6 REAL DEFAULT 0,
  clbyfl6 REAL DEFAULT 0,
  sgfzfl6 REAL DEFAULT 0,
  jtcfl6 REAL DEFAULT 0,
  lssshfl6 REAL DEFAULT 0,
  xcglfl6 REAL DEFAULT 0,
  qyglfl6 REAL DEFAULT 0,
  cwfl6 REAL DEFAULT 0,
  dyyfl7 REAL DEFAULT 0,
  clbyfl7 REAL DEFAULT 0,
  sgfzfl7 REAL DEFAULT 0,
  jtcfl7 REAL DEFAULT 0,
  lssshfl7 REAL DEFAULT 0,
  xcglfl7 REAL DEFAULT 0,
  qyglfl7 REAL DEFAULT 0,
  cwfl7 REAL DEFAULT 0,
  dyyfl8 REAL DEFAULT 0,
  clbyfl8 REAL DEFAULT 0,
  sgfzfl8 REAL DEFAULT 0,
  jtcfl8 REAL DEFAULT 0,
  lssshfl8 REAL DEFAULT 0,
  xcglfl8 REAL DEFAULT 0,
  qyglfl8 REAL DEFAULT 0,
  cwfl8 REAL DEFAULT 0,
  dyyfl9 REAL DEFAULT 0,
  clbyfl9 REAL DEFAULT 0,
  sgfzfl9 REAL DEFAULT 0,
  jtcfl9 REAL DEFAULT 0,
  lssshfl9 REAL DEFAULT 0,
  xcglfl9 REAL DEFAULT 0,
  qyglfl9 REAL DEFAULT 0,
  cwfl9 REAL DEFAULT 0,
  dyyfl10 REAL DEFAULT 0,
  clbyfl10 REAL DEFAULT 0,
  sgfzfl10 REAL DEFAULT 0,
  jtcfl10 REAL DEFAULT 0,
  lssshfl10 REAL DEFAULT 0,
  xcglfl10 REAL DEFAULT 0,
  qyglfl10 REAL DEFAULT 0,
  cwfl10 REAL DEFAULT 0,
  dyyfl11 REAL DEFAULT 0,
  clbyfl11 REAL DEFAULT 0,
  sgfzfl11 REAL DEFAULT 0,
  jtcfl11 REAL DEFAULT 0,
  lssshfl11 REAL DEFAULT 0,
  xcglfl11 REAL DEFAULT 0,
  qyglfl11 REAL DEFAULT 0,
  cwfl11 REAL DEFAULT 0
);

-- Mobilisation rates % by distance, class 3; 11 rows in category order.
-- The key is named gch and the bands "1".."7" (position 7 named like the
-- others).
CREATE TABLE jtcfl3 (
  gch INTEGER DEFAULT 0,                     -- 0: category 1..11
  "1" REAL DEFAULT 0,                        -- 1: <= 25 km
  "2" REAL DEFAULT 0,                        -- 2: > 25 km
  "3" REAL DEFAULT 0,                        -- 3..7: bands read by no fee run
  "4" REAL DEFAULT 0,
  "5" REAL DEFAULT 0,
  "6" REAL DEFAULT 0,
  "7" REAL DEFAULT 0
);

CREATE INDEX jtcfl3_gch ON jtcfl3 (gch);

-- Mobilisation rates % by distance, class 4; 11 rows in category order.
-- The key is named gch and the bands "1".."7" (position 7 named like the
-- others).
CREATE TABLE jtcfl4 (
  gch INTEGER DEFAULT 0,                     -- 0: category 1..11
  "1" REAL DEFAULT 0,                        -- 1: <= 25 km
  "2" REAL DEFAULT 0,                        -- 2: > 25 km
  "3" REAL DEFAULT 0,                        -- 3..7: bands read by no fee run
  "4" REAL DEFAULT 0,
  "5" REAL DEFAULT 0,
  "6" REAL DEFAULT 0,
  "7" REAL DEFAULT 0
);

CREATE INDEX jtcfl4_gch ON jtcfl4 (gch);

-- Enterprise management rates % by distance band, class 3; 11 rows in
-- category order.
CREATE TABLE qyglfl3 (
  gch INTEGER DEFAULT 0,                     -- 0: category 1..11
  "1" REAL DEFAULT 0,                        -- <=25, <=100, <=300, <=500, <=1000, >1000 km
  "2" REAL DEFAULT 0,
  "3" REAL DEFAULT 0,
  "4" REAL DEFAULT 0,
  "5" REAL DEFAULT 0,
  "6" REAL DEFAULT 0
);

CREATE INDEX qyglfl3_gch ON qyglfl3 (gch);

-- Enterprise management rates % by distance band, class 4; 11 rows in
-- category order.
CREATE TABLE qyglfl4 (
  gch INTEGER DEFAULT 0,                     -- 0: category 1..11
  "1" REAL DEFAULT 0,                        -- <=25, <=100, <=300, <=500, <=1000, >1000 km
  "2" REAL DEFAULT 0,
  "3" REAL DEFAULT 0,
  "4" REAL DEFAULT 0,
  "5" REAL DEFAULT 0,
  "6" REAL DEFAULT 0
);

CREATE INDEX qyglfl4_gch ON qyglfl4 (gch);

-- Print copy of the first two mobilisation bands, one row.
CREATE TABLE jtc3prt (
  jtc311 REAL DEFAULT 0,
  jtc312 REAL DEFAULT 0,
  jtc321 REAL DEFAULT 0,
  jtc322 REAL DEFAULT 0,
  jtc331 REAL DEFAULT 0,
  jtc332 REAL DEFAULT 0,
  jtc341 REAL DEFAULT 0,
  jtc342 REAL DEFAULT 0,
  jtc351 REAL DEFAULT 0,
  jtc352 REAL DEFAULT 0,
  jtc361 REAL DEFAULT 0,
  jtc362 REAL DEFAULT 0,
  jtc371 REAL DEFAULT 0,
  jtc372 REAL DEFAULT 0,
  jtc381 REAL DEFAULT 0,
  jtc382 REAL DEFAULT 0,
  jtc391 REAL DEFAULT 0,
  jtc392 REAL DEFAULT 0,
  jtc3101 REAL DEFAULT 0,
  jtc3102 REAL DEFAULT 0,
  jtc3111 REAL DEFAULT 0,
  jtc3112 REAL DEFAULT 0
);

-- Print copy of the first two mobilisation bands, one row.
CREATE TABLE jtc4prt (
  jtc411 REAL DEFAULT 0,
  jtc412 REAL DEFAULT 0,
  jtc421 REAL DEFAULT 0,
  jtc422 REAL DEFAULT 0,
  jtc431 REAL DEFAULT 0,
  jtc432 REAL DEFAULT 0,
  jtc441 REAL DEFAULT 0,
  jtc442 REAL DEFAULT 0,
  jtc451 REAL DEFAULT 0,
  jtc452 REAL DEFAULT 0,
  jtc461 REAL DEFAULT 0,
  jtc462 REAL DEFAULT 0,
  jtc471 REAL DEFAULT 0,
  jtc472 REAL DEFAULT 0,
  jtc481 REAL DEFAULT 0,
  jtc482 REAL DEFAULT 0,
  jtc491 REAL DEFAULT 0,
  jtc492 REAL DEFAULT 0,
  jtc4101 REAL DEFAULT 0,
  jtc4102 REAL DEFAULT 0,
  jtc4111 REAL DEFAULT 0,
  jtc4112 REAL DEFAULT 0
);

-- Demo rule; the labour prices equal those of zqjjk3.mdb / zqjjk4.mdb. The
-- flat rates of "3l"/"4l" differ per category and item, so that a rate taken
-- from the wrong field shows; their unused jtcfl<n>/qyglfl<n> fields hold 9/19
-- (8/18 in "4l"), values no band table has. Category B's winter and
-- temporary-facility rates carry four decimals and differ from A's, so an
-- editor that rounds or copies what it only shows gives itself away.
INSERT INTO info (mc, rg, rg31, rg32, rg33, rg41, rg42, rg43) VALUES ('示例补充规定', '2009-7-1', 46.5, 48.2, 47.3, 51.8, 53.6, 52.7);

INSERT INTO sj (sj31, sj32, sj33, sj41, sj42, sj43) VALUES (3.41, 3.35, 3.22, 3.41, 3.35, 3.22);

INSERT INTO jhlr (jhlr31, jhlr32, jhlr41, jhlr42) VALUES (7, 2, 5, 2);

INSERT INTO "3l" VALUES (0.6, 0.32, 1.2, 9, 2, 0.43, 19, 0.65, 0.7125, 0.34, 1.3, 9, 2.1375, 0.46, 19, 0.7, 0.8, 0.36, 1.4, 9, 2.2, 0.49, 19, 0.75, 0.9, 0.38, 1.5, 9, 2.3, 0.52, 19, 0.8, 1, 0.4, 1.6, 9, 2.4, 0.55, 19, 0.85, 1.1, 0.42, 1.7, 9, 2.5, 0.58, 19, 0.9, 1.2, 0.44, 1.8, 9, 2.6, 0.61, 19, 0.95, 1.3, 0.46, 1.9, 9, 2.7, 0.64, 19, 1, 1.4, 0.48, 2, 9, 2.8, 0.67, 19, 1.05, 1.5, 0.5, 2.1, 9, 2.9, 0.7, 19, 1.1, 1.6, 0.52, 2.2, 9, 3, 0.73, 19, 1.15);

INSERT INTO "4l" VALUES (0.48, 0.27, 0.96, 8, 1.6, 0.38, 18, 0.54, 0.5825, 0.29, 1.06, 8, 1.7125, 0.41, 18, 0.58, 0.68, 0.31, 1.16, 8, 1.8, 0.44, 18, 0.62, 0.78, 0.33, 1.26, 8, 1.9, 0.47, 18, 0.66, 0.88, 0.35, 1.36, 8, 2, 0.5, 18, 0.7, 0.98, 0.37, 1.46, 8, 2.1, 0.53, 18, 0.74, 1.08, 0.39, 1.56, 8, 2.2, 0.56, 18, 0.78, 1.18, 0.41, 1.66, 8, 2.3, 0.59, 18, 0.82, 1.28, 0.43, 1.76, 8, 2.4, 0.62, 18, 0.86, 1.38, 0.45, 1.86, 8, 2.5, 0.65, 18, 0.9, 1.48, 0.47, 1.96, 8, 2.6, 0.68, 18, 0.94);

INSERT INTO jtcfl3 VALUES (1, 1, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5);
INSERT INTO jtcfl3 VALUES (2, 1.05, 1.55, 1.55, 1.55, 1.55, 1.55, 1.55);
INSERT INTO jtcfl3 VALUES (3, 1.1, 1.6, 1.6, 1.6, 1.6, 1.6, 1.6);
INSERT INTO jtcfl3 VALUES (4, 1.15, 1.65, 1.65, 1.65, 1.65, 1.65, 1.65);
INSERT INTO jtcfl3 VALUES (5, 1.2, 1.7, 1.7, 1.7, 1.7, 1.7, 1.7);
INSERT INTO jtcfl3 VALUES (6, 1.25, 1.75, 1.75, 1.75, 1.75, 1.75, 1.75);
INSERT INTO jtcfl3 VALUES (7, 1.3, 1.8, 1.8, 1.8, 1.8, 1.8, 1.8);
INSERT INTO jtcfl3 VALUES (8, 1.35, 1.85, 1.85, 1.85, 1.85, 1.85, 1.85);
INSERT INTO jtcfl3 VALUES (9, 1.4, 1.9, 1.9, 1.9, 1.9, 1.9, 1.9);
INSERT INTO jtcfl3 VALUES (10, 1.45, 1.95, 1.95, 1.95, 1.95, 1.95, 1.95);
INSERT INTO jtcfl3 VALUES (11, 1.5, 2, 2, 2, 2, 2, 2);

INSERT INTO jtcfl4 VALUES (1, 0.8, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2);
INSERT INTO jtcfl4 VALUES (2, 0.85, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25);
INSERT INTO jtcfl4 VALUES (3, 0.9, 1.3, 1.3, 1.3, 1.3, 1.3, 1.3);
INSERT INTO jtcfl4 VALUES (4, 0.95, 1.35, 1.35, 1.35, 1.35, 1.35, 1.35);
INSERT INTO jtcfl4 VALUES (5, 1, 1.4, 1.4, 1.4, 1.4, 1.4, 1.4);
INSERT INTO jtcfl4 VALUES (6, 1.05, 1.45, 1.45, 1.45, 1.45, 1.45, 1.45);
INSERT INTO jtcfl4 VALUES (7, 1.1, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5);
INSERT INTO jtcfl4 VALUES (8, 1.15, 1.55, 1.55, 1.55, 1.55, 1.55, 1.55);
INSERT INTO jtcfl4 VALUES (9, 1.2, 1.6, 1.6, 1.6, 1.6, 1.6, 1.6);
INSERT INTO jtcfl4 VALUES (10, 1.25, 1.65, 1.65, 1.65, 1.65, 1.65, 1.65);
INSERT INTO jtcfl4 VALUES (11, 1.3, 1.7, 1.7, 1.7, 1.7, 1.7, 1.7);

INSERT INTO qyglfl3 VALUES (1, 6, 6.5, 7, 7.5, 8, 8.5);
INSERT INTO qyglfl3 VALUES (2, 6.1, 6.6, 7.1, 7.6, 8.1, 8.6);
INSERT INTO qyglfl3 VALUES (3, 6.2, 6.7, 7.2, 7.7, 8.2, 8.7);
INSERT INTO qyglfl3 VALUES (4, 6.3, 6.8, 7.3, 7.8, 8.3, 8.8);
INSERT INTO qyglfl3 VALUES (5, 6.4, 6.9, 7.4, 7.9, 8.4, 8.9);
INSERT INTO qyglfl3 VALUES (6, 6.5, 7, 7.5, 8, 8.5, 9);
INSERT INTO qyglfl3 VALUES (7, 6.6, 7.1, 7.6, 8.1, 8.6, 9.1);
INSERT INTO qyglfl3 VALUES (8, 6.7, 7.2, 7.7, 8.2, 8.7, 9.2);
INSERT INTO qyglfl3 VALUES (9, 6.8, 7.3, 7.8, 8.3, 8.8, 9.3);
INSERT INTO qyglfl3 VALUES (10, 6.9, 7.4, 7.9, 8.4, 8.9, 9.4);
INSERT INTO qyglfl3 VALUES (11, 7, 7.5, 8, 8.5, 9, 9.5);

INSERT INTO qyglfl4 VALUES (1, 5, 5.5, 6, 6.5, 7, 7.5);
INSERT INTO qyglfl4 VALUES (2, 5.1, 5.6, 6.1, 6.6, 7.1, 7.6);
INSERT INTO qyglfl4 VALUES (3, 5.2, 5.7, 6.2, 6.7, 7.2, 7.7);
INSERT INTO qyglfl4 VALUES (4, 5.3, 5.8, 6.3, 6.8, 7.3, 7.8);
INSERT INTO qyglfl4 VALUES (5, 5.4, 5.9, 6.4, 6.9, 7.4, 7.9);
INSERT INTO qyglfl4 VALUES (6, 5.5, 6, 6.5, 7, 7.5, 8);
INSERT INTO qyglfl4 VALUES (7, 5.6, 6.1, 6.6, 7.1, 7.6, 8.1);
INSERT INTO qyglfl4 VALUES (8, 5.7, 6.2, 6.7, 7.2, 7.7, 8.2);
INSERT INTO qyglfl4 VALUES (9, 5.8, 6.3, 6.8, 7.3, 7.8, 8.3);
INSERT INTO qyglfl4 VALUES (10, 5.9, 6.4, 6.9, 7.4, 7.9, 8.4);
INSERT INTO qyglfl4 VALUES (11, 6, 6.5, 7, 7.5, 8, 8.5);

INSERT INTO jtc3prt VALUES (1, 1.5, 1.05, 1.55, 1.1, 1.6, 1.15, 1.65, 1.2, 1.7, 1.25, 1.75, 1.3, 1.8, 1.35, 1.85, 1.4, 1.9, 1.45, 1.95, 1.5, 2);

INSERT INTO jtc4prt VALUES (0.8, 1.2, 0.85, 1.25, 0.9, 1.3, 0.95, 1.35, 1, 1.4, 1.05, 1.45, 1.1, 1.5, 1.15, 1.55, 1.2, 1.6, 1.25, 1.65, 1.3, 1.7);

COMMIT;

-- The layout version (filelayout) the file and every copy of it carries.
PRAGMA user_version = 1;

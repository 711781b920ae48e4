-- Related quota book (xgdek.mdb), read only.
-- DEMO CONTENT: three invented quotas. The rule tables have the layout of the
-- hydraulic book and are empty.

BEGIN;

-- The tables every quota book shares.
.read schema/quotabook.sql

-- Bracketed lines: one row per bracketed line position of a quota range.
CREATE TABLE kh (
  s1 INTEGER DEFAULT 0,                      -- first quota of the range
  s2 INTEGER DEFAULT 0,                      -- last quota of the range (included)
  xh INTEGER DEFAULT 0                       -- bracketed line position from 1
);

-- Demo quotas
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1, NULL, NULL, '沥青砂浆面层', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (95, NULL, NULL, '铸铁管安装', 'm', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (150, NULL, NULL, '水泥稳定碎石基层', 'm2', 1000);

-- Consumptions: unlisted columns keep their default 0
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1, 10, 0.5, 0.4, 2);
INSERT INTO de (de, de1, de2, de3) VALUES (95, 12, 15, 0.1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (150, 8, 1.5, 15, 3, 0.4, 2);

-- Codes and names: unlisted columns stay Null (the lines end there)
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1, '50-  1- 1', '人工', '26- 41- 1', '沥青砂浆', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (95, '50-  1- 1', '人工', '24- 79- 1', '煤', '70-  3- 1', '履带式起重机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (150, '50-  1- 1', '人工', ' 4-  1- 8', '普通硅酸盐水泥', ' 5- 49-30', '碎石', '24- 41- 1', '水', '70-  1- 8', '推土机', '70- 11-35', '其他机械费');

-- Bracketed lines
INSERT INTO kh (s1, s2, xh) VALUES (150, 150, 4);

-- Finder rows: a quota of the 土建 category and one numbered above every
-- category (listed in none).
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (120, NULL, NULL, '砖砌体 一砖墙', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (500, NULL, NULL, '园林绿化 草皮', 'm2', 100);
INSERT INTO de (de, de1, de2, de3) VALUES (120, 15.6, 2.2, 0.4);
INSERT INTO de (de, de1, de2) VALUES (500, 3, 1.1);
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (120, '50-  1- 1', '人工', '24- 41- 1', '水', '70-  3- 1', '履带式起重机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2) VALUES (500, '50-  1- 1', '人工', '24- 41- 1', '水');

COMMIT;

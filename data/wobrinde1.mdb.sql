-- Hydraulic quota book (wobrinde1.mdb), read only.
-- DEMO CONTENT: a handful of invented quotas per chapter, written so that the
-- entry rules, brackets, mixes and percentage lines have something to act on.
-- The real book is published data; replace this source to load it.

BEGIN;

-- The tables every quota book shares.
.read schema/quotabook.sql

-- Sub-item headings of the sections, listed in stored order. The work
-- content is read as the second column, so it stands at position 1; its name
-- is free and gcnr (工程内容) is used.
CREATE TABLE desm (
  zjh TEXT,                                  -- chapter + section, e.g. 0101
  gcnr TEXT,                                 -- 1: work content (read by position)
  debh TEXT,                                 -- sub-item number, no leading zeros
  demc TEXT                                  -- heading shown in the list
);

-- Condition-query tree, one row per node, read in ascending xh.
CREATE TABLE tjcx (
  dm INTEGER DEFAULT 0,                      -- 0: node code used in the node keys (read by position)
  xh INTEGER DEFAULT 0,                      -- tree order 1..n
  level INTEGER DEFAULT 0,                   -- depth 1..8
  mc TEXT,                                   -- caption
  deh1 INTEGER DEFAULT 0,                    -- first quota of the node, 0: grouping node
  deh2 INTEGER DEFAULT 0                     -- last quota of the node
);

-- Channel maintenance fee rates, read in stored order.
CREATE TABLE hyf (
  cjbh TEXT,                                 -- ship/machine code
  je REAL DEFAULT 0,                         -- fee in yuan per unit of consumption
  xs REAL DEFAULT 0                          -- Pearl River factor
);

-- Demo quotas
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1001, '1', '0101', '人工挖运土方 一、二类土', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1117, '2', '0101', '挖掘机挖土 三类土', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1210, '3', '0101', '铲运机铲运土 运距200m', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1292, '1', '0103', '自航驳运泥 运距1km', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1458, '1', '0102', '碎石垫层 厚2cm', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2001, '1', '0201', '打钢筋混凝土方桩 桩长12m以内', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2314, '2', '0201', '接桩 焊接', '个', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2500, '1', '0202', '冲击钻孔 孔径1m以内', 'm', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3017, '1', '0301', '钢筋混凝土板预制', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3049, '2', '0301', '钢筋混凝土梁预制', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3533, '1', '0303', '重力式方块安装', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3536, '1', '0304', '非预应力钢筋加工', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (4001, '1', '0401', '陆上现浇混凝土 基础', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (4181, '1', '0403', '水下混凝土 导管浇筑', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5029, '1', '0501', '钢构件制作', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5042, '1', '0502', '钢构件安装', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6021, '1', '0601', '铁件制作安装', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6124, '1', '0602', '碎石垫层 压实厚度20cm', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6144, '1', '0603', '砂浆锚杆', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6165, '1', '0604', '编织袋装土 运距100m', 'm3', 100);

-- Consumptions: unlisted columns keep their default 0
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1001, 26.5, 0.5, 0.45, 5);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (1117, 6.2, 0.38, 0.12, 0.3, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (1210, 3.5, 0.26, 0.18, 0.2, 0.05, 2, 4);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (1292, 12, 0.95, 1.2, 0.48, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1458, 8, 2.1, 0.2, 0.4);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (2001, 15.2, 10.1, 0.05, 0.3, 0.52, 3);
INSERT INTO de (de, de1, de2, de3) VALUES (2314, 1, 15, 0.04);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (2500, 30, 120, 1.2, 150, 5);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (3017, 20, 10.15, 340, 1.5, 0.5, 0.3, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (3049, 22, 10.15, 340, 1.5, 0.5, 0.35, 0.2, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (3533, 3, 0.02, 0.05, 0.1);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (3536, 8.91, 1.025, 45, 30, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (4001, 16.4, 10.2, 340, 2, 1, 0.55, 0.3, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (4181, 12, 10.5, 340, 0.3, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (5029, 14, 1.06, 45, 0.4, 5);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (5042, 9.5, 1, 2, 0.6, 0.15, 4);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (6021, 25, 0.2, 0.05, 0.2, 1050, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (6124, 12, 22.4, 2, 1, 1, 0.1, 0.3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (6144, 10, 0.35, 0.12, 1.05, 0.1, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (6165, 6, 20, 0.2, 0.3, 0.12, 2);

-- Codes and names: unlisted columns stay Null (the lines end there)
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1001, '50-  1- 1', '人工', '24- 41- 1', '水', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (1117, '50-  1- 1', '人工', '70-  1- 2', '单斗挖掘机', '70-  1- 8', '推土机', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (1210, '50-  1- 1', '人工', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '24- 41- 1', '水', '70-  2- 3', '载重汽车', '27- 46- 1', '其他材料费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (1292, '50-  1- 2', '船员', '60-  6- 7', '自航驳', '24- 41- 1', '水', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1458, '50-  1- 1', '人工', ' 5- 49-30', '碎石', '70-  1- 8', '推土机', '24- 41- 1', '水');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (2001, '50-  1- 1', '人工', ' 9- 10- 1', '预制钢筋混凝土方桩', ' 3- 22- 1', '垫板', '60-  7- 3', '拖轮', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (2314, '50-  1- 1', '人工', ' 1- 40- 1', '铁件', '70-  3- 1', '履带式起重机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (2500, '50-  1- 1', '人工', '13-167- 7', '柴油', '70-  3- 1', '履带式起重机', '27- 55- 1', '牙轮钻头摊销费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (3017, '50-  1- 1', '人工', '26-  1- 2', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '27- 46- 1', '其他材料费', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (3049, '50-  1- 1', '人工', '26-  1- 3', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (3533, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '60-  7- 5', '拖轮', '70-  3- 1', '履带式起重机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (3536, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', '70- 11- 1', '其他机械使用费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (4001, '50-  1- 1', '人工', '26-  1- 2', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '27- 46- 1', '其他材料费', '70-  5-21', '混凝土搅拌机', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (4181, '50-  1- 1', '人工', '26-  1- 3', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (5029, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (5042, '50-  1- 1', '人工', ' 1- 60- 1', '钢构件', '27- 46- 1', '其他材料费', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (6021, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', ' 4-  1- 4', '水泥', '70-  3- 1', '履带式起重机', ' 1- 40- 1', '铁件', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (6124, '50-  1- 1', '人工', ' 5- 49-30', '碎石', ' 5-  9- 5', '中砂', '24- 41- 1', '水', '27- 46- 1', '其他材料费', '70-  1- 8', '推土机', '70-  2- 3', '载重汽车');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (6144, '50-  1- 1', '人工', '26- 38- 3', '水泥砂浆', '26- 38-11', '水泥砂浆', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (6165, '50-  1- 1', '人工', ' 3- 75- 1', '木柴', '24- 41- 1', '水', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');

-- Section headings
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0101', '挖土、装土、运土、卸土、平整。', '1', '人工挖运土方');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0101', '挖土、装车、清理机下余土。', '2', '挖掘机挖土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0101', '铲土、运土、卸土、空回、整理。', '3', '铲运机铲运土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0102', '运料、铺设、压实、找平。', '1', '碎石垫层');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0103', '装泥、运泥、抛泥、空回。', '1', '自航驳运泥');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0201', '移船、吊桩、定位、打桩、送桩。', '1', '打钢筋混凝土方桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0201', NULL, '2', '接桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0202', '护筒埋设、钻孔、出渣、清孔。', '1', '冲击钻孔');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0301', '模板制作安拆、混凝土拌和浇筑养护。', '1', '钢筋混凝土板预制');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0301', '模板制作安拆、混凝土拌和浇筑养护。', '2', '钢筋混凝土梁预制');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0303', '起吊、运输、安装、校正。', '1', '重力式方块安装');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0304', '除锈、调直、切断、弯曲、绑扎。', '1', '钢筋加工');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0401', '混凝土拌和、运输、浇筑、振捣、养护。', '1', '陆上现浇混凝土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0403', '导管安拆、混凝土浇筑。', '1', '水下混凝土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0501', '放样、下料、加工、焊接、成品堆放。', '1', '钢构件制作');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0502', '起吊、就位、校正、焊接。', '1', '钢构件安装');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0601', '制作、除锈、安装。', '1', '铁件制作安装');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0602', '运料、摊铺、压实。', '1', '碎石垫层');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0603', '钻孔、灌浆、安装锚杆。', '1', '砂浆锚杆');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0604', '装袋、封口、运输、堆砌。', '1', '编织袋装土');

-- Condition tree: keys a11b, a11b1, a11b2, a12b, a13b, a13b1, a13b2, a14b, a14b1, a14b2
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (1, 1, 1, '土石方工程', 0, 0);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (1, 2, 2, '陆上开挖及铺填', 1001, 1458);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (2, 3, 2, '水下挖泥', 1292, 1292);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (2, 4, 1, '基础工程', 2001, 2500);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (3, 5, 1, '混凝土及钢筋混凝土工程', 0, 0);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (1, 6, 2, '构件预制安装', 3017, 3536);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (2, 7, 2, '现浇混凝土', 4001, 4181);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (4, 8, 1, '钢结构及其他工程', 0, 0);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (1, 9, 2, '钢结构', 5029, 5042);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (2, 10, 2, '其他工程', 6021, 6165);

-- Haul rules: whole steps for 1292-1317 and 6165-6166 (YJ_step = base), steps
-- with two decimals for 5042-5050 (YJ_step 0)
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1292, 1317, 1, 1, 'km', 2, 0.12, 4, 0.06, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (5042, 5050, 1, 1, 'km', 4, 0.02, 5, 0.01, 0, 0, 0, 0, 0);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (6165, 6166, 100, 50, 'm', 1, 0.3, 5, 0.01, 0, 0, 0, 0, 100);

-- Rebar rules: the rebar quota 3536 for the concrete ranges
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (3001, 3130, '0', '0', '3536', '0');
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (4001, 4180, '0', '0', '3536', '0');

-- Offshore machine rules: every machine of chapter 1; listed machines of
-- chapters 3 and 4
INSERT INTO whjx (debh1, debh2, jx1, jx2, jx3, jx4, jx5, jx6, jx7) VALUES (1001, 1999, '1000', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO whjx (debh1, debh2, jx1, jx2, jx3, jx4, jx5, jx6, jx7) VALUES (3001, 3999, '70-  3- 1', NULL, '70-  5-21', NULL, NULL, NULL, NULL);
INSERT INTO whjx (debh1, debh2, jx1, jx2, jx3, jx4, jx5, jx6, jx7) VALUES (4001, 4999, '70-  5-21', NULL, '70-  2- 3', NULL, NULL, NULL, NULL);

-- Channel maintenance fee rates
INSERT INTO hyf (cjbh, je, xs) VALUES ('60-  6- 7', 0.6, 0.8);
INSERT INTO hyf (cjbh, je, xs) VALUES ('60-  7- 3', 0.85, 0.8);
INSERT INTO hyf (cjbh, je, xs) VALUES ('60-  7- 5', 1.05, 0.8);

-- ===== Haul and rebar rules: demo quotas, rule rows =====
-- Quotas the haul, towing, water/land haul and rebar rules act on
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1007, '7', '0101', '人力挖运淤泥', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3020, '20', '0304', '板用钢筋', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3150, '50', '0302', '方块倒运', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3177, '77', '0305', '预制构件水上运输', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3321, '21', '0306', '构件拖运 小型', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3328, '28', '0306', '构件拖运 沉箱', '座', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3329, '29', '0306', '构件拖运 60t', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3330, '30', '0306', '构件拖运 100t', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3331, '31', '0306', '构件拖运 150t', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3332, '32', '0306', '构件拖运 大型', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3336, '36', '0312', '沉箱预制', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3361, '61', '0307', '沉箱出运', '座', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3365, '65', '0311', '预应力钢筋混凝土梁预制', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3403, '3', '0308', '方块出运', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3413, '13', '0308', '方块出运 往返', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3419, '19', '0308', '方块出运 其他', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3465, '65', '0309', '构件浮运安装', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3466, '66', '0309', '构件浮运安装', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3467, '67', '0309', '构件浮运安装', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3526, '26', '0310', '块石水陆联运 自卸', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3527, '27', '0310', '块石水陆联运', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3530, '30', '0310', '砂石水陆联运', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3532, '32', '0310', '构件远距离运输', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3537, '37', '0304', '非预应力钢筋加工 预应力构件', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3538, '38', '0304', '非预应力钢筋加工 大型构件', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3539, '39', '0304', '预应力钢筋加工', 't', 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (1007, 22.6, 0.4, 0.52, 0.21, 0.15, 3);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (3020, 8.91, 1.046, 5.08, 313);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (3150, 1.5, 0.01, 0.08, 0.1, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3177, 2.1, 0.01, 0.12, 0.08, 0.1, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9) VALUES (3321, 1.2, 0.9, 0.8, 0.5, 0.01, 0.6, 0.15, 2.5, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9) VALUES (3328, 12, 9, 8, 5, 0.1, 6, 1.5, 25, 20);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3329, 1, 0.81, 0.6, 0.5, 0.01, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3330, 1.25, 1.013, 0.75, 0.625, 0.013, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3331, 1.5, 1.215, 0.9, 0.75, 0.015, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3332, 1.75, 1.417, 1.05, 0.875, 0.018, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (3336, 21, 10.15, 340, 1.6, 0.5, 0.3, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3361, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (3365, 24, 10.15, 340, 1.5, 0.5, 0.35, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3403, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3413, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3419, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3465, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3466, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3467, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (3526, 6, 0.01, 1.2, 0.35, 0.3, 0.9, 0.4, 0.7);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14) VALUES (3527, 6.5, 0.01, 1.2, 0.4, 0.35, 1.1, 0.5, 12, 0.2, 0.1, 0.8, 1, 15, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10) VALUES (3530, 4.2, 0.01, 0.8, 0.25, 0.22, 0.7, 0.3, 0.1, 0.6, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10) VALUES (3532, 3.2, 0.12, 0.12, 0.3, 0.4, 0.05, 0.04, 0.02, 0.01, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (3537, 9.5, 1.02, 5.6, 48, 0.9, 0.12, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (3538, 8.2, 1.025, 42, 0.08, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (3539, 12.8, 1.04, 8, 60, 1.2, 0.15, 3);
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (1007, '50-  1- 1', '人工', '24- 41- 1', '水', '70-  2- 3', '载重汽车', '70-  1- 2', '单斗挖掘机', '70-  1- 8', '推土机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (3020, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '27- 46- 1', '其他材料费', '70- 11- 1', '其他机械使用费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (3150, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3177, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9) VALUES (3321, '50-  1- 2', '船员', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '24- 41- 4', '淡水', ' 3- 22- 1', '垫板', '50-  1- 1', '人工', '70-  3- 1', '履带式起重机', ' 1- 40- 1', '铁件', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9) VALUES (3328, '50-  1- 2', '船员', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '24- 41- 4', '淡水', ' 3- 22- 1', '垫板', '50-  1- 1', '人工', '70-  3- 1', '履带式起重机', ' 1- 40- 1', '铁件', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3329, '50-  1- 2', '船员', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3330, '50-  1- 2', '船员', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3331, '50-  1- 2', '船员', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3332, '50-  1- 2', '船员', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (3336, '50-  1- 1', '人工', '26- 12- 1', '普通半干硬性碎石砼（预制）', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3361, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (3365, '50-  1- 1', '人工', '26- 12- 1', '普通半干硬性碎石砼（预制）', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3403, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3413, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3419, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3465, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3466, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3467, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (3526, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', ' 1- 40- 1', '铁件', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '50-  1- 2', '船员', '24- 41- 4', '淡水', '70-  2- 5', '载重汽车');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14) VALUES (3527, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', ' 1- 40- 1', '铁件', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '50-  1- 2', '船员', '24- 41- 4', '淡水', '13-167- 8', '柴油', '70-  3- 1', '履带式起重机', '70-  3- 3', '履带式起重机', '70-  2- 7', '载重汽车', '27- 46- 1', '其他材料费', '70- 11- 1', '其他机械使用费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10) VALUES (3530, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', ' 1- 40- 1', '铁件', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '50-  1- 2', '船员', '24- 41- 4', '淡水', '70-  3- 1', '履带式起重机', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10) VALUES (3532, '50-  1- 1', '人工', '60-  7-10', '拖轮', '60-  7- 9', '拖轮', '60-  6- 7', '自航驳', '60- 11-12', '方驳', '70-  3- 3', '履带式起重机', '70-  7- 4', '柴油发电机', '70-  8-16', '交流电焊机', ' 3- 22- 1', '垫板', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (3537, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', ' 1- 40- 1', '铁件', '24- 53- 1', '电', '70-  8-16', '交流电焊机', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (3538, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', '70-  3- 3', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (3539, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', ' 1- 40- 1', '铁件', '24- 53- 1', '电', '70-  8-16', '交流电焊机', '70-  3- 3', '履带式起重机', '70- 11-35', '其他机械费');

-- Haul rules of the demo quotas (whole steps, base 1 km); 3131-3169 haul by
-- transfer (table dy), so their row carries no pairs
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1007, 1009, 1, 1, 'km', 3, 0.12, 5, 0.04, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3131, 3169, 1, 1, 'km', 0, 0, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3177, 3284, 1, 1, 'km', 4, 0.1, 5, 0.1, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3321, 3335, 1, 1, 'km', 2, 0.05, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3361, 3364, 1, 1, 'km', 4, 0.08, 5, 0.06, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3403, 3424, 1, 1, 'km', 4, 0.05, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3465, 3469, 1, 1, 'km', 4, 0.06, 0, 0, 0, 0, 0, 0, 1);

-- Transfer haul of quota 3150: four transfer lines, 0.2 per km beyond the first
INSERT INTO dy (de, bh1, sl1, bh2, sl2, bh3, sl3, bh4, sl4, slkm) VALUES (3150, '50-  1- 1', 0.5, '70-  3- 1', 0.04, ' 3- 22- 1', 0.005, '70-  2- 3', 0.06, 0.2);

-- Rebar rules: prestressed beams (3365-3367) and caissons by member volume
-- (3336-3342); the slab 3017 always takes quota 3020
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (3365, 3367, '3539', '3537', '3536', '0');
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (3336, 3342, '0', '0', '3536', '3538');

-- The rebar quota 3536 serves chapter 4 as well, which takes its first 12
-- lines: lines 6-12 follow the five it had
UPDATE de SET de6 = 2.2, de7 = 0.1, de8 = 0.02, de9 = 0.05, de10 = 0.5, de11 = 0.3, de12 = 0.4 WHERE de = 3536;
UPDATE xm SET bh6 = ' 1- 40- 1', mc6 = '铁件', bh7 = '70-  3- 1', mc7 = '履带式起重机', bh8 = '60-  7- 3', mc8 = '拖轮',
  bh9 = '70-  3- 3', mc9 = '履带式起重机', bh10 = '24- 41- 1', mc10 = '水', bh11 = '50-  1- 2', mc11 = '船员',
  bh12 = '70-  8-16', mc12 = '交流电焊机' WHERE de = 3536;
-- ===== end of the haul and rebar block =====

COMMIT;

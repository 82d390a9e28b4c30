// One 1280x720 frame drawn through the offscreen renderer with the bloom
// (bright pass, blur of 5 passes, combination), with a bloom of no strength (a
// kit that leaves the strength out: it would add black and is skipped), and
// without effect: scene into the offscreen texture, the window's full-screen
// quad showing the result, buffers swapped. Run under an X server (xvfb-run)
// from the build's bin folder.
#include <BloomEffect.h>
#include <GLRenderRoot.h>
#include <MaterialCloning.h>
#include <TuningControl.h>
#include <WindowRecord.h>

#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreRectangle2D.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const unsigned int kWidth = 1280;
const unsigned int kHeight = 720;

// A window with a few bright squares, shown through the offscreen renderer.
class OffscreenScene
{
public:
    // bloom: 0 none, 1 a bloom, 2 a bloom of no strength.
    explicit OffscreenScene(int bloom)
        : m_Root({kWidth, kHeight, false, "Bloom benchmark", "Camera"})
        , m_Renderer(new OffscreenRenderer)
    {
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(
            TestPaths::SourceDir() + "/resources/Base/Materials", "FileSystem", "General");
        Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("General");
        Ogre::SceneManager* scene = m_Root.GetSceneManager();
        m_Root.GetCamera()->setAspectRatio(float(kWidth) / float(kHeight));
        Ogre::MeshManager::getSingleton().createPlane("Square", "General", Ogre::Plane(Ogre::Vector3::UNIT_Z, 0.0f),
                                                      1.0f, 1.0f);
        for (int i = 0; i < 5; ++i)
        {
            Ogre::Entity* square = scene->createEntity("Square");
            square->setMaterialName("Solid");
            scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(float(i) - 2.0f, 0.0f, -4.0f))
                ->attachObject(square);
        }

        // The window's quad, as the scene application has it.
        CloneMaterial("Diffuse", "ScreenQuad", "General");
        m_QuadPass = Ogre::MaterialManager::getSingleton().getByName("ScreenQuad")->getTechnique(0)->getPass(0);
        m_QuadPass->setDepthCheckEnabled(false);
        m_Quad.reset(new Ogre::Rectangle2D(true));
        m_Quad->setCorners(-1.0f, 1.0f, 1.0f, -1.0f);
        m_Quad->setBoundingBox(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
        m_Quad->setMaterial(Ogre::MaterialManager::getSingleton().getByName("ScreenQuad"));
        m_Quad->setVisibilityFlags(4);
        scene->getRootSceneNode()->attachObject(m_Quad.get());

        m_Record.width = kWidth;
        m_Record.height = kHeight;
        m_Record.renderWindow = m_Root.GetWindow();
        m_Record.viewport = m_Root.GetViewport();
        m_Renderer->SetSceneManager(scene);
        m_Renderer->AddTarget(&m_Record);
        if (bloom != 0)
        {
            m_Renderer->SetEffect(new BloomEffect);
            m_Renderer->AddToTuning(&m_Tuning, "Offscreen");
            m_Tuning.SetParameter("Offscreen.Bloom.Threshold", 0.5f);
            m_Tuning.SetParameter("Offscreen.Bloom.Range", 0.2f);
            m_Tuning.SetParameter("Offscreen.Bloom.Strength", bloom == 1 ? 1.0f : 0.0f);
            m_Tuning.SetParameter("Offscreen.Bloom.BlurStrength", 100.0f);
        }
    }

    ~OffscreenScene()
    {
        m_Renderer->RemoveTarget(&m_Record);
        m_Renderer.reset();
        m_Root.GetSceneManager()->getRootSceneNode()->detachObject(m_Quad.get());
    }

    void DrawFrame()
    {
        m_Renderer->Render(&m_Record);
        m_QuadPass->getTextureUnitStates().at(0)->setTexture(m_Renderer->GetResultTexture(&m_Record));
        m_Root.GetWindow()->update(false);
        m_Root.GetWindow()->swapBuffers();
    }

private:
    GLRenderRoot m_Root;
    std::unique_ptr<OffscreenRenderer> m_Renderer;
    TuningControl m_Tuning;
    WindowRecord m_Record;
    std::unique_ptr<Ogre::Rectangle2D> m_Quad;
    Ogre::Pass* m_QuadPass = nullptr;
};

void BM_OffscreenFrame(benchmark::State& state)
{
    OffscreenScene scene(int(state.range(0)));
    scene.DrawFrame();
    for (auto _ : state)
        scene.DrawFrame();
}
}

BENCHMARK(BM_OffscreenFrame)->ArgName("bloom")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
